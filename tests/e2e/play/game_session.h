// An interactive game run: the binary as a child with its script on a pipe, so a caller can
// decide each command from the events and state the game printed before it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lm::play {

using nlohmann::json;

class GameSession {
 public:
  // Starts `binary --headless --script - <args>`; standard error goes to `errPath` (or nowhere).
  GameSession(const std::string& binary, const std::vector<std::string>& args, const std::string& errPath = "");
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Writes one command line; the events it causes are gathered by the next state().
  void send(const json& cmd);
  // Asks for the state and reads every event up to it; the state itself is returned (and logged).
  json state();
  // Closes the script; the game exits once it has run everything. Returns its exit status.
  int finish();

  // Every event read so far, in order, the answers to state included.
  const std::vector<json>& events() const { return events_; }
  size_t mark() const { return events_.size(); }
  // Events since a mark, optionally only those of one kind.
  std::vector<json> since(size_t from, const std::string& kind = "") const;

 private:
  bool readLine(std::string& line);

  int pid_ = -1;
  int in_ = -1;   // the game's standard input
  int out_ = -1;  // the game's standard output
  std::string buffer_;
  std::vector<json> events_;
};

}  // namespace lm::play
