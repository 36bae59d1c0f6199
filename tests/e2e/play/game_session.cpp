// Child process with two pipes, read line by line; the game prints one JSON event per line.
#include "game_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace lm::play {

// Runs the game headless as a child process, writing JSON commands to in_ and reading its events
// from out_. state sends a command and reads up to the answer, finish closes in_ and reads to the
// end, and both store what they read in events_, where since looks things up. Reads have no time
// limit: they block until the game writes or its output closes.
GameSession::GameSession(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& errPath) {
  // A game that dies must not take the driver with it on the next write.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv{binary, "--headless", "--script", "-"};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    int err = open(errPath.empty() ? "/dev/null" : errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execv(binary.c_str(), cargs.data());
    _exit(127);
  }
  // The parent must drop the child's ends: with fromChild[1] open here, readLine would never see
  // the end of a game that has died.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
}

GameSession::~GameSession() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    int status = 0;
    // Zero means the game is still running, so it is killed at once; after finish, pid_ is -1 and
    // this is skipped.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

void GameSession::send(const json& cmd) {
  std::string line = cmd.dump() + "\n";
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = write(in_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the game stopped reading its script");
    // A pipe may take only part of a long line, so the next write goes on from there.
    done += static_cast<size_t>(n);
  }
}

bool GameSession::readLine(std::string& line) {
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    char chunk[65536];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

json GameSession::state() {
  send({{"cmd", "state"}});
  std::string line;
  while (readLine(line)) {
    if (line.empty()) continue;
    json event = json::parse(line, nullptr, false);
    if (event.is_discarded()) throw std::runtime_error("not JSON on standard output: " + line);
    events_.push_back(event);
    if (event.value("event", "") == "state") return event;
  }
  throw std::runtime_error("the game ended before answering state");
}

int GameSession::finish() {
  // The end of its input tells the game that the script is over. Reading to the end before waitpid
  // keeps the game from blocking on a full pipe.
  close(in_);
  in_ = -1;
  std::string line;
  while (readLine(line))
    if (!line.empty()) events_.push_back(json::parse(line, nullptr, false));
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// from is an index into events_, and an empty kind takes every event: with five events, from 3
// looks at the last two.
std::vector<json> GameSession::since(size_t from, const std::string& kind) const {
  std::vector<json> out;
  for (size_t i = from; i < events_.size(); ++i)
    if (kind.empty() || events_[i].value("event", "") == kind) out.push_back(events_[i]);
  return out;
}

}  // namespace lm::play
