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

// A run held to a time limit, with what it cost: killed (SIGKILL) if it has not ended within the
// limit; its resident memory at its peak as /proc reported it while it ran.
struct TimedRun : RunResult {
  bool timedOut = false;
  double seconds = 0;
  long peakRssKiB = 0;
};
TimedRun runProgramWithin(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                          double limitSeconds);

// A program left running with its standard input open (a script still to come) until it is
// killed or its input is closed; standard output and error go to files that can be read meanwhile.
class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args);
  ~RunningProgram();  // kills it if it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void send(const std::string& line);  // one line of script
  // Whether its standard output came to hold the text within the time.
  bool waitForOutput(const std::string& text, double seconds);
  void kill(int signal);
  RunResult finish();  // closes its input and waits for it to end

 private:
  test::TempDir io_;
  int input_ = -1;
  int pid_ = -1;
};

using test::readFile;
using test::TempDir;

}  // namespace lm
