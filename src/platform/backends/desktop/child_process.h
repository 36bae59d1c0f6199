// Starting the desktop's helper programs (xdg-open, xdg-mime) without a shell: each argument
// reaches the program as it is, whatever it holds.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace lm {

// Starts argv[0] (looked up on PATH) and leaves it running; the child's id, or nullopt when it
// cannot be started (not installed, say).
std::optional<pid_t> startProgram(const std::vector<std::string>& argv);

// Whether the child has ended: nullopt while it runs, else its exit status (128 + the signal when
// a signal ended it). Reaps it once it has ended.
std::optional<int> childExit(pid_t pid);

// Runs argv to its end and returns what it wrote on standard output; nullopt when it cannot be
// started, fails, or is still running after timeoutMs (it is then killed).
std::optional<std::string> programOutput(const std::vector<std::string>& argv, int timeoutMs);

}  // namespace lm
