// The monkey's game: built as the binary's headless run builds it, with its own network and sink.
#include "monkey_game.h"

#include <cmath>

#include "code/dwdata.h"
#include "config.h"
#include "platform/automation/stage_query.h"

namespace lm {

namespace {

// Builds a complete game on a virtual clock, feeds it one command at a time and reads back what it
// saved. The constructor wires the services into a Platform, the game onto that, and a script
// driver onto the game through hooks. After construction, start must succeed before run is used;
// run hands a command to the driver and then lets virtual time pass until the gesture is over.
// Events from the services gather in one sink, and the network invents its replies from a seed.
nlohmann::json valueJson(const Value& value) {
  if (const double* d = std::get_if<double>(&value)) {
    // Whole numbers become JSON integers, so 3.0 prints as 3 while 2.5 stays a double. The limit
    // lies just under 2^53, where a double still holds each integer exactly and the cast cannot
    // overflow.
    if (std::floor(*d) == *d && std::abs(*d) < 9e15) return static_cast<std::int64_t>(*d);
    return *d;
  }
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  return std::get<std::string>(value);
}

}  // namespace

// The total counts every event, while the text of only the last `keep` events is held, the oldest
// dropped first. A "stopped" event also leaves its message in `stopped`, or "?" when it has none.
void RecentSink::emit(const nlohmann::json& event) {
  ++total;
  if (event.value("event", "") == "stopped") stopped = event.value("message", "?");
  recent.push_back(event.dump());
  if (recent.size() > keep) recent.pop_front();
}

void MonkeyNetwork::get(const std::string& url, std::function<void(bool, std::string)> done) {
  sink_.emit({{"event", "http"}, {"url", url}});
  static const char* const links[] = {"https://www.example.com/news", "http://example.com/", "file:///etc/passwd",
                                      "javascript:alert(1)", "", "mailto:someone@example.com"};
  bool error = false;
  std::string body;
  switch (random_.draw(5)) {
    case 1: error = true; break;
    case 2: body = "not a bulletin"; break;
    // Draws start at 1, which is why the link index takes one off. Draws 3 to 5 land here and
    // build a bulletin line by line: tag, text, link, button label; the link may be empty or not a
    // web address.
    default: {
      body = "tag" + std::to_string(random_.draw(3)) + "\nSomething new from the maker.\n" +
             links[random_.draw(6) - 1] + "\nRead it";
      if (random_.draw(2) == 1) body += "\r\nSHOWBUTTON";
    }
  }
  // The reply is posted to the queue, so the caller's callback never runs inside its own call to
  // get.
  queue_.post([done = std::move(done), error, body] { done(error, body); });
}

MonkeyGame::MonkeyGame(const LaunchSpec& s) : spec(s) {
  const std::string root = LM_SOURCE_DIR;
  DisplayConfig display = chooseDisplay(spec.model, spec.pixelWidth, spec.pixelHeight);
  clock = std::make_unique<VirtualClock>(spec.clock);
  engine = std::make_unique<Engine>(*clock, sink, DeviceFacts{spec.store, spec.model, spec.pixelWidth, spec.pixelHeight},
                                    display.width, display.height);
  engine->charsets.dataRoot = root;
  // The folder comes before the store library, notifications, leaderboard and analytics, since
  // each of them is constructed on it.
  documents = std::make_unique<FolderDocuments>(spec.dataDir);
  storeLibrary = std::make_unique<SqliteStoreLibrary>(*documents);
  notifications = std::make_unique<LocalNotifications>(sink, *documents);
  leaderboard = std::make_unique<LocalLeaderboard>(sink, *documents);
  analytics = std::make_unique<LocalAnalytics>(sink, *documents);
  audio = std::make_unique<NullAudio>(sink);
  system = std::make_unique<DesktopSystem>(sink, true);
  http = std::make_unique<MonkeyNetwork>(engine->queue, sink, spec.networkSeed);
  rewardVideo = std::make_unique<LocalRewardVideo>(*engine, sink, false, true);
  std::string error;
  buildSettings.mergeFile(root + "/settings.json", &error);
  platform = std::make_unique<Platform>(Platform{*engine, *audio, *audio, *system, *notifications, *leaderboard,
                                                 *analytics, *rewardVideo, *http, buildSettings, *storeLibrary,
                                                 *documents, root, root + "/levels"});
  game = std::make_unique<Game>(*platform);
  // The back key's "Quit" comes back as the suspend event, later, as in the binary's headless run.
  system->onSuspendRequest = [this] { engine->queue.post([this] { game->lifecycle(LifecycleEvent::Suspend); }); };
  DriverHooks hooks;
  hooks.suspend = [this] { game->lifecycle(LifecycleEvent::Suspend); };
  hooks.resume = [this] { game->lifecycle(LifecycleEvent::Resume); };
  hooks.progress = [this] { return game->progressState(); };
  hooks.store = [this] { return game->storeState(); };
  hooks.board = [this] { return game->boardState(); };
  hooks.videoReady = [this](bool ready) { rewardVideo->setReady(ready); };
  hooks.videoEvent = [this](const VideoEvent& ev) { rewardVideo->deliver(ev); };
  hooks.urlAnswer = [this](bool opened) { system->nextAnswer = opened; };
  hooks.quit = [] {};  // the monkey never quits through the driver
  driver = std::make_unique<ScriptDriver>(*engine, sink, hooks);
  time = std::make_unique<HeadlessTime>(*engine, *clock);
}

MonkeyGame::~MonkeyGame() {
  // The game's modules hold references into the services; they go first.
  driver.reset();
  game.reset();
}

bool MonkeyGame::start() {
  if (std::optional<std::string> stop = game->start()) {
    sink.stopped = *stop;
    return false;
  }
  // Taken before the Start event is posted, so it shows the store as loading left it.
  storeAtStart = game->storeState();
  engine->queue.post([this] { game->lifecycle(LifecycleEvent::Start); });
  engine->runDue();
  return true;
}

void MonkeyGame::run(const nlohmann::json& command) {
  // The command goes through as a numbered line of text, the same path a script takes.
  driver->runLine(command.dump(), ++line_, time->nowUs());
  engine->runDue();
  // A command that lasts, such as a drag, leaves the driver busy; time is then moved on to its
  // end, and work that fell due meanwhile is run before returning.
  if (driver->busy()) {
    time->passUntil(driver->busyUntilUs(), driver->dragging(),
                    [this](std::int64_t nowUs, bool frame) { driver->timePassed(nowUs, frame); });
    engine->runDue();
  }
}

nlohmann::json MonkeyGame::controls() const { return controlsState(*engine->stage); }

nlohmann::json readSavedStore(const std::string& store, const std::string& dataDir) {
  // Opens the folder afresh, so the answer is what reached the disk and not what a running game
  // holds in memory.
  FolderDocuments docs(dataDir);
  SqliteStoreLibrary library(docs);
  DwData data(store, library, docs);
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : data.all()) out[key] = valueJson(value);
  return out;
}

}  // namespace lm
