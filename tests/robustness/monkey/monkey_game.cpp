// The monkey's game: the binary's headless run in this process, with its own network and sink.
#include "monkey_game.h"

#include <cmath>

#include "game/services/dwdata.h"
#include "platform/automation/stage_query.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"

namespace lm {

namespace {

// Runs the whole game in-process for the monkey. MonkeyGame turns a MonkeyLaunch into launch
// options, puts its own sink and network in place, then forwards commands and state reads to the
// DrivenRun it owns. start() must come before run(), and it keeps the store as found before the
// queue runs. MonkeyNetwork logs each request to the sink and posts a random answer to the event
// queue. readSavedStore reads the data folder without a game, so a caller can compare disk with
// memory.
nlohmann::json valueJson(const Value& value) {
  if (const double* d = std::get_if<double>(&value)) {
    // Whole numbers come out as integers, so 5.0 prints as 5 while 2.5 stays a double. The 9e15
    // limit is below 2^53, where the cast is still exact, and it keeps infinity out of the cast;
    // NaN fails the floor test.
    if (std::floor(*d) == *d && std::abs(*d) < 9e15) return static_cast<std::int64_t>(*d);
    return *d;
  }
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  return std::get<std::string>(value);
}

}  // namespace

void RecentSink::emit(const Event& shown) {
  const nlohmann::json event = eventJson(shown);
  ++total;
  // A "stopped" event without a message gives "?", so the text is still not empty, which is what
  // the run's check tests.
  if (event.value("event", "") == "stopped") stopped = event.value("message", "?");
  recent.push_back(event.dump());
  if (recent.size() > keep) recent.pop_front();
}

void MonkeyNetwork::get(const std::string& url, std::function<void(bool, std::string)> done) {
  sink_.emit({"http", {{"url", url}}});
  static const char* const links[] = {"https://www.example.com/news", "http://example.com/", "file:///etc/passwd",
                                      "javascript:alert(1)", "", "mailto:someone@example.com"};
  bool error = false;
  std::string body;
  // One draw in five is an error with an empty body, one is junk text, and the other three build a
  // bulletin of tag, text, link and label.
  switch (random_.draw(5)) {
    case 1: error = true; break;
    case 2: body = "not a bulletin"; break;
    default: {
      body = "tag" + std::to_string(random_.draw(3)) + "\nSomething new from the maker.\n" +
             links[random_.draw(6) - 1] + "\nRead it";
      if (random_.draw(2) == 1) body += "\r\nSHOWBUTTON";
    }
  }
  // The answer goes through the queue and not straight to the caller, so done does not run inside
  // get. Error and body are locals, hence the copies.
  queue_.post([done = std::move(done), error, body] { done(error, body); });
}

MonkeyGame::MonkeyGame(const MonkeyLaunch& s) : setup(s) {
  const std::string root = LM_SOURCE_DIR;
  Launch launch;
  launch.options.store = setup.store;
  launch.options.device = setup.model;
  launch.options.screenWidth = setup.pixelWidth;
  launch.options.screenHeight = setup.pixelHeight;
  launch.options.headless = true;
  launch.options.clock = setup.clock;
  launch.dataRoot = root;
  launch.levelsDir = root + "/levels";
  launch.dataDir = setup.dataDir;
  std::string error;
  launch.settings.mergeFile(root + "/settings.json", &error);
  launch.sink = &sink;
  launch.network = [seed = setup.networkSeed](EventQueue& queue, EventSink& events) {
    return std::make_unique<MonkeyNetwork>(queue, events, seed);
  };
  driven = std::make_unique<DrivenRun>(std::move(launch));  // the monkey never quits through the driver
  // These three are plain pointers taken from driven for short access; this class does not delete
  // them.
  clock = driven->clock;
  engine = driven->engine;
  game = driven->game;
}

// Members go in reverse order of declaration: driven is destroyed before sink, so the sink is
// still there for whatever the run emits while it closes.
MonkeyGame::~MonkeyGame() = default;

bool MonkeyGame::start() {
  if (!driven->app->start()) return false;  // the "stopped" event has put the message in sink.stopped
  storeAtStart = store();  // before the start event counts an open
  engine->runDue();
  return true;
}

void MonkeyGame::run(const nlohmann::json& command) { driven->run(command); }

nlohmann::json MonkeyGame::controls() const { return eventValueJson(controlsState(*engine->stage)); }

nlohmann::json readSavedStore(const std::string& store, const std::string& dataDir) {
  FolderDocuments docs(dataDir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : data.all()) out[key] = valueJson(value);
  return out;
}

}  // namespace lm
