// Runs the game binary as a child process: arguments, standard input from a string, and its
// exit status and both outputs back.
#pragma once
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace lm {

struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input);

using test::readFile;
using test::TempDir;

}  // namespace lm
