// A real X display for the desktop tests: an Xvfb of our own, the game in a window on it with its
// script on a pipe and its events read back, and xdotool to send real input events.
#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace lm::desktop {

using nlohmann::json;

// Runs a program to its end with extra environment; its exit status and standard output.
struct Ran {
  int status = -1;
  std::string out, err;
  double seconds = 0;
};
Ran runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               double timeoutSeconds = 30);

class Xvfb {
 public:
  Xvfb();  // starts Xvfb on a free display number; display() is empty when it could not
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

// The game in a window on `display`, started with `--script - <args>`, SDL_VIDEODRIVER unset, and
// env applied as runProgram does ("NAME=value" sets, "-NAME" unsets).
class WindowGame {
 public:
  WindowGame(const std::string& binary, const std::string& display, const std::vector<std::string>& args,
             const std::vector<std::string>& env = {});
  ~WindowGame();  // closes the script and waits for the game (killing it after a few seconds)
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  void send(const json& cmd);
  // Reads events until one satisfies `match`; false after timeoutMs or when the game ended.
  bool waitFor(const std::function<bool(const json&)>& match, int timeoutMs = 10000);
  bool waitForScene(const std::string& name, int timeoutMs = 10000);
  json state(int timeoutMs = 10000);  // null when no answer came
  // Asks for the state until `match` holds for it (input events reach the game in their own
  // time), at most timeoutMs; the last state read.
  json stateWhen(const std::function<bool(const json&)>& match, int timeoutMs = 10000);
  int finish(int timeoutMs = 10000);  // ends the script; the exit status

  int pid() const { return pid_; }
  const std::vector<json>& events() const { return events_; }
  // xdotool on this display; its standard output.
  std::string xdo(const std::vector<std::string>& args) const;
  // The game's window id (as xdotool finds it by the process id), waiting until it is mapped.
  std::string window() const;

 private:
  bool readLine(std::string& line, int timeoutMs);
  std::string display_;
  int pid_ = -1, in_ = -1, out_ = -1;
  std::string buffer_;
  std::vector<json> events_;
  mutable std::string window_;
};

// The control with that target in a state's controls, or null.
json controlOf(const json& state, const std::string& target);

}  // namespace lm::desktop
