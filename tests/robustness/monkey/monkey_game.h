// One launch of the whole game in-process for the monkey and the fault tests: a headless engine,
// the real services and store back-ends on a data folder of the caller's, a network that answers
// from a seeded generator, and the script driver's commands as calls.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driven_run.h"
#include "platform/automation/json_lines_sink.h"
#include "platform/engine/random.h"
#include "platform/engine/scene/scenes.h"

namespace lm {

// Keeps the last events for a failure report, and what the checks ask about.
class RecentSink final : public EventSink {
 public:
  void emit(const Event& event) override;
  std::deque<std::string> recent;  // dumped, newest last
  std::size_t total = 0;
  std::string stopped;  // the message of a "stopped" event, if one came
  static constexpr std::size_t keep = 40;
};

// The news host as a fuzzy neighbour: sometimes no answer, sometimes a bulletin (with or without
// a button, with an address of any scheme), sometimes a body that is no bulletin at all.
class MonkeyNetwork final : public HttpClient {
 public:
  MonkeyNetwork(EventQueue& queue, EventSink& sink, std::uint64_t seed) : queue_(queue), sink_(sink), random_(seed) {}
  void get(const std::string& url, std::function<void(bool, std::string)> done) override;

 private:
  EventQueue& queue_;
  EventSink& sink_;
  Random random_;
};

// What one launch of the monkey's game is given: the store target, the device, the data folder, the
// clock and the seed of its network.
struct MonkeyLaunch {
  std::string store = "none";
  std::string dataDir;            // the documents folder; it must exist
  std::int64_t clock = 1700000000;  // virtual wall clock at launch, seconds
  int pixelWidth = 640, pixelHeight = 960;
  std::string model = "Desktop";
  std::uint64_t networkSeed = 1;
};

class MonkeyGame {
 public:
  explicit MonkeyGame(const MonkeyLaunch& setup);
  ~MonkeyGame();
  MonkeyGame(const MonkeyGame&) = delete;
  MonkeyGame& operator=(const MonkeyGame&) = delete;

  // Start-up; false when it was stopped (the message is in sink.stopped). The store as start-up
  // found it, before the start event counts an open, is kept in storeAtStart.
  bool start();
  // One script command, then what is due, then the time it asks for: as a headless script run.
  void run(const nlohmann::json& command);

  nlohmann::json board() const { return eventValueJson(game->boardState()); }
  nlohmann::json progress() const { return eventValueJson(game->progressState()); }
  nlohmann::json store() const { return eventValueJson(game->storeState()); }
  std::string scene() const { return engine->scenes.currentName(); }
  nlohmann::json controls() const;  // the state event's "controls"
  std::int64_t nowUs() const { return driven->nowUs(); }

  MonkeyLaunch setup;
  nlohmann::json storeAtStart;
  RecentSink sink;
  std::unique_ptr<DrivenRun> driven;  // the binary's own wiring, with the monkey's sink and network
  VirtualClock* clock = nullptr;
  Engine* engine = nullptr;
  Game* game = nullptr;
};

// The saved store of a data folder as a fresh launch would read it, through the game's own store
// module: every key with its value (numbers, booleans, strings), or null when it cannot be opened.
nlohmann::json readSavedStore(const std::string& store, const std::string& dataDir);

}  // namespace lm
