// posix_spawnp and a pipe for the desktop's helper programs.
#include "platform/backends/desktop/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

// Starts helper programs from an argument list, either left running or run to their end with their
// output captured. startProgram returns a process id that childExit later polls and reaps, while
// programOutput spawns, reads a pipe and reaps within one call.
extern char** environ;

namespace lm {
namespace {

// The pointers lead into args, so args must stay alive and unchanged until the spawn call returns.
// The closing null marks the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> v;
  for (std::string& a : args) v.push_back(a.data());
  v.push_back(nullptr);
  return v;
}

int statusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::optional<pid_t> startProgram(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;
  std::vector<char*> v = argvOf(args);
  pid_t pid = 0;
  if (posix_spawnp(&pid, v[0], nullptr, nullptr, v.data(), environ) != 0) return std::nullopt;
  return pid;
}

std::optional<int> childExit(pid_t pid) {
  int status = 0;
  pid_t r = waitpid(pid, &status, WNOHANG);
  if (r == 0) return std::nullopt;
  if (r < 0) return -1;  // not ours any more (reaped elsewhere): nothing more to learn
  return statusOf(status);
}

std::optional<std::string> programOutput(const std::vector<std::string>& argv, int timeoutMs) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copy made on its standard
  // output does not inherit the flag and stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<std::string> args = argv;
  std::vector<char*> v = argvOf(args);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, v[0], &actions, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end, or the read below would never see the end of the
  // output.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool timedOut = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0) continue;  // a signal: try again
    if (ready == 0) continue;
    char buf[512];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the end of its output
    // Past the limit, output is still read but dropped, so the child does not block on a full
    // pipe. The test comes before the append, so the result can reach 65535 + 512 = 66047 bytes.
    if (out.size() < 64 * 1024) out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // Its output has ended; it may still take a moment to exit, but no longer than the deadline.
  int status = 0;
  for (;;) {
    // After a kill the wait may block, since the child is about to end; before that it polls, to
    // keep to the deadline.
    pid_t r = waitpid(pid, &status, timedOut ? 0 : WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return std::nullopt;
    if (r == 0 && std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      timedOut = true;
    } else if (r == 0) {
      usleep(2000);
    }
  }
  if (timedOut || statusOf(status) != 0) return std::nullopt;
  return out;
}

}  // namespace lm
