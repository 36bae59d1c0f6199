// Child processes with pipes and time limits, for Xvfb, the game and xdotool.
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace lm::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Starts child processes with fork and exec, reads their output through pipes and reaps them
// against deadlines on the steady clock. runProgram does all that in one call, while Xvfb and
// WindowGame hold on to a child and end it in the destructor at the latest. WindowGame sends JSON
// commands through in_ and reads events from out_: readLine cuts lines out of buffer_, waitFor
// parses them into events_, and state and waitForScene each wait for one kind of event.
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The pointers lead into the strings of v, so v must outlive the result and stay unchanged; exec
// needs the null at the end.
std::vector<char*> cStrings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (std::string& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Applies "NAME=value" (set) and "-NAME" (unset) entries in a freshly forked child.
void applyEnv(const std::vector<std::string>& env) {
  for (const std::string& e : env) {
    if (!e.empty() && e[0] == '-') {
      unsetenv(e.c_str() + 1);
    } else if (auto eq = e.find('='); eq != std::string::npos) {
      // Cutting at the first '=' lets the value contain more of them. "DISPLAY=" sets an empty
      // value, which differs from unsetting it; an entry without '=' is ignored.
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
  }
}

// Reads what is there on fd into out until it closes or the deadline passes.
bool drain(int fd, std::string& out, Clock::time_point deadline) {
  char buf[4096];
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    // End of file comes only when every copy of the write end is closed; a read error counts as
    // closed too.
    if (n <= 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// Returns the exit code, 128 plus the signal number (SIGTERM, 15, gives 143), or -1 when the child
// was killed here or could not be waited for. The child is checked before the clock, so one that
// has already ended keeps its real status even after the deadline.
int reap(int pid, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

// One deadline, counted from just before the fork, covers both reads and the reaping. A program
// still running then is killed and gets status -1, but the output read so far is kept.
Ran runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, double timeoutSeconds) {
  Ran ran;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return ran;
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    close(out[0]), close(err[0]), close(out[1]), close(err[1]);
    applyEnv(env);
    std::vector<std::string> args = argv;
    std::vector<char*> c = cStrings(args);
    execvp(c[0], c.data());
    _exit(127);
  }
  // With the parent's write ends still open, drain would never see the end and each run would last
  // until its deadline.
  close(out[1]), close(err[1]);
  auto deadline = t0 + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
  drain(out[0], ran.out, deadline);
  drain(err[0], ran.err, deadline);
  close(out[0]), close(err[0]);
  ran.status = reap(pid, deadline);
  ran.seconds = since(t0);
  return ran;
}

Xvfb::Xvfb() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::string fd = std::to_string(fds[1]);
    // With -displayfd the server picks a free number and writes it to the inherited pipe. If exec
    // fails, the exit closes the pipe, drain returns with nothing and display_ stays empty.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pid_ = pid;
  std::string number;
  drain(fds[0], number, Clock::now() + std::chrono::seconds(10));  // Xvfb writes "N\n" once it listens
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    reap(pid_, Clock::now() + std::chrono::seconds(5));
  }
}

WindowGame::WindowGame(const std::string& binary, const std::string& display, const std::vector<std::string>& args,
                       const std::vector<std::string>& env)
    : display_(display) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    applyEnv({"DISPLAY=" + display, "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
              "SDL_RENDER_DRIVER=software"});
    // Comes second so that the caller's entries win over the defaults above.
    applyEnv(env);
    std::vector<std::string> argv{binary, "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> c = cStrings(argv);
    execv(c[0], c.data());
    _exit(127);
  }
  close(in[0]), close(out[1]);
  pid_ = pid, in_ = in[1], out_ = out[0];
  // Writing to a game that has ended would otherwise kill the test process; now write fails and
  // send closes in_. This holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
}

WindowGame::~WindowGame() {
  if (pid_ > 0) finish(5000);
  if (out_ >= 0) close(out_);
}

void WindowGame::send(const json& cmd) {
  std::string line = cmd.dump() + "\n";
  if (in_ >= 0 && write(in_, line.data(), line.size()) < 0) {
    close(in_);
    in_ = -1;
  }
}

// One read may bring several lines or part of one, so what follows the newline waits in buffer_
// for the next call.
bool WindowGame::readLine(std::string& line, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0 || out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    char buf[8192];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    buffer_.append(buf, static_cast<std::size_t>(n));
  }
}

// Events are used up as they are read: those before the match go to events_ and a later wait does
// not look at them again, so waits must follow the order in which events arrive.
bool WindowGame::waitFor(const std::function<bool(const json&)>& match, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0 || !readLine(line, left)) return false;
    json ev = json::parse(line, nullptr, false);
    if (ev.is_discarded()) continue;
    events_.push_back(ev);
    if (match(ev)) return true;
  }
}

bool WindowGame::waitForScene(const std::string& name, int timeoutMs) {
  return waitFor([&](const json& ev) { return ev.value("event", "") == "scene" && ev.value("name", "") == name; },
                 timeoutMs);
}

json WindowGame::state(int timeoutMs) {
  send({{"cmd", "state"}});
  if (!waitFor([](const json& ev) { return ev.value("event", "") == "state"; }, timeoutMs)) return nullptr;
  return events_.back();
}

json WindowGame::stateWhen(const std::function<bool(const json&)>& match, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  json last;
  do {
    last = state(timeoutMs);
    if (last.is_null() || match(last)) return last;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < deadline);
  return last;
}

int WindowGame::finish(int timeoutMs) {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  if (pid_ <= 0) return -1;
  // Read on, so that a game writing its last events never blocks on a full pipe.
  std::string rest;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // These last events are thrown away with rest and do not reach events_.
  if (out_ >= 0) drain(out_, rest, deadline);
  int status = reap(pid_, deadline);
  pid_ = -1;
  return status;
}

std::string WindowGame::xdo(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, {"DISPLAY=" + display_}, 20).out;
}

std::string WindowGame::window() const {
  if (window_.empty()) {
    std::string found = xdo({"search", "--sync", "--onlyvisible", "--pid", std::to_string(pid_)});
    // xdotool prints one id per line and the first is kept: 123 followed by 456 gives "123". An
    // empty answer is not remembered, so the next call searches again.
    window_ = found.substr(0, found.find('\n'));
  }
  return window_;
}

json controlOf(const json& state, const std::string& target) {
  if (!state.is_object() || !state.contains("controls")) return nullptr;
  for (const json& c : state["controls"])
    if (c.value("target", "") == target) return c;
  return nullptr;
}

}  // namespace lm::desktop
