// Runs the game binary as a child process: arguments, standard input from a string, and its
// exit status and both outputs back.
#pragma once
#include <string>
#include <vector>

namespace lm {

struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input);

// A fresh empty folder under the temp directory, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);

}  // namespace lm
