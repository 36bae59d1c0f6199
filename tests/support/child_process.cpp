// posix_spawn with the child's standard streams on files, so no pipe can fill up and stall it.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

// Starts a program with its standard streams redirected, waits for it, and gives back its exit
// status and what it printed. Each start goes through spawn, and the output comes back through
// files in a TempDir that has to outlive the child. runProgram blocks until the end,
// runProgramWithin polls against a time limit, and RunningProgram holds a pipe to the child's
// input between calls. A child must be waited for once, then its pid forgotten.
extern char** environ;

namespace lm {

namespace {

// Starts the program with standard input from the descriptor (or the file), output to files.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int inputFd, const std::string& inPath,
            const TempDir& io) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, io.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, io.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  // The pointers borrow from program and args, which outlive the call, and the list has to end in
  // a null: args {"--help"} gives {program, "--help", null}.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + program);
  return pid;
}

RunResult reap(pid_t pid, const TempDir& io) {
  RunResult result;
  int wstatus = 0;
  // A handled signal can interrupt the wait, so it is asked again. The files are read only
  // afterwards, when the child can write no more.
  while (waitpid(pid, &wstatus, 0) < 0) {
  }
  // A child ended by a signal has no exit status, so status keeps its -1.
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  result.out = readFile(io.file("stdout"));
  result.err = readFile(io.file("stderr"));
  return result;
}

// The peak resident size /proc reports for a running process, in KiB; 0 once it is gone.
long peakRss(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // For "VmHWM:   5120 kB", atol starts after the six characters of the label, skips the blanks
  // and stops at the unit: 5120.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
  TempDir io;
  // The temporary stream closes at the end of this statement, so the input is written out before
  // the child opens the file.
  std::ofstream(io.file("stdin"), std::ios::binary) << input;
  return reap(spawn(program, args, -1, io.file("stdin"), io), io);
}

TimedRun runProgramWithin(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                          double limitSeconds) {
  TempDir io;
  std::ofstream(io.file("stdin"), std::ios::binary) << input;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = spawn(program, args, -1, io.file("stdin"), io);
  TimedRun run;
  for (;;) {
    // Read before asking whether it ended: a process that has exited but is not yet reaped
    // reports no memory at all.
    run.peakRssKiB = std::max(run.peakRssKiB, peakRss(pid));
    int wstatus = 0;
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Checked before the limit: a run found ended at 1.003 s under a limit of 1 s counts as
    // finished, not timed out.
    if (done == pid) {
      if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
      break;
    }
    if (run.seconds > limitSeconds) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.out = readFile(io.file("stdout"));
  run.err = readFile(io.file("stderr"));
  return run;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args) {
  std::signal(SIGPIPE, SIG_IGN);  // a line sent to a program that has ended fails, and that is all
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  // Without this the child would inherit the write end as well and never see the end of its own
  // input.
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  pid_ = spawn(program, args, fds[0], "", io_);
  ::close(fds[0]);
  input_ = fds[1];
}

RunningProgram::~RunningProgram() {
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void RunningProgram::send(const std::string& line) {
  const std::string text = line + "\n";
  if (input_ >= 0 && ::write(input_, text.data(), text.size()) < 0) {
    ::close(input_);
    input_ = -1;
  }
}

bool RunningProgram::waitForOutput(const std::string& text, double seconds) {
  // The whole file is searched on each pass, so text printed before the call counts too; zero
  // seconds gives false without a look.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (readFile(io_.file("stdout")).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void RunningProgram::kill(int signal) {
  // After finish pid_ is -1, and kill(-1) would signal every process this user may signal.
  if (pid_ > 0) ::kill(pid_, signal);
}

RunResult RunningProgram::finish() {
  // Closed before the wait, since a child that reads to the end of its input would otherwise never
  // end.
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  RunResult result = reap(pid_, io_);
  pid_ = -1;
  return result;
}

}  // namespace lm
