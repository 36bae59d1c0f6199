// The scene-test game: built like the binary's headless run, with the events kept in memory.
#include "scene_rig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "code/board.h"
#include "config.h"

namespace lm {

namespace {

// Wires a game by hand from a virtual clock, an engine, local services and a script driver, and
// lets a test play it command by command. The constructor seeds the store in a fresh folder,
// builds the services in the order they depend on each other, starts the game, and only then
// attaches the driver. Each command goes through run, which also lets the time pass that the
// command needs. Tests then read the game's state or the events kept since the last mark.
std::string freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lm-scenes-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the string itself, which is why the same string
  // is returned as the folder's path.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder";
  return pattern;
}

// Whole numbers become doubles too, so 40 is stored as 40.0. Null, arrays and objects end in the
// string conversion, which throws.
Value valueOf(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number()) return j.get<double>();
  return j.get<std::string>();
}

}  // namespace

SceneRig::SceneRig(RigOptions o) : dataDir(freshFolder()) {
  const std::string root = LM_SOURCE_DIR;
  // The saved keys as the store target's back-end keeps them.
  if (!o.saved.empty()) {
    if (o.store == "windows") {
      nlohmann::json file = o.saved;
      FolderDocuments(dataDir).writeAtomic("userSettings.json", file.dump());
    } else {
      // These objects live only in this block, so the seeding store is closed before the game's
      // own library is made on the same folder.
      FolderDocuments docs(dataDir);
      SqliteStoreLibrary lib(docs);
      auto kv = lib.open("userSettings");
      for (const auto& [k, v] : o.saved) kv->set(k, valueOf(v));
      kv->save();
    }
  }
  // A device with the pixels asked for (at twice the content size, or an iPad-sized screen).
  const bool tablet = o.width == 360;
  // The content size is requested only through pixels: 320 x 570 becomes 640 x 1140, and
  // chooseDisplay derives the engine's width and height from that.
  const int pw = tablet ? 768 : o.width * 2, ph = tablet ? 1024 : o.height * 2;
  const std::string model = tablet ? "iPad" : "Desktop";
  DisplayConfig display = chooseDisplay(model, pw, ph);
  clock = std::make_unique<VirtualClock>(1700000000);
  engine = std::make_unique<Engine>(*clock, sink, DeviceFacts{o.store, model, pw, ph}, display.width, display.height);
  engine->charsets.dataRoot = root;
  documents = std::make_unique<FolderDocuments>(dataDir);
  storeLibrary = std::make_unique<SqliteStoreLibrary>(*documents);
  notifications = std::make_unique<LocalNotifications>(sink, *documents);
  leaderboard = std::make_unique<LocalLeaderboard>(sink, *documents);
  analyticsService = std::make_unique<LocalAnalytics>(sink, *documents);
  audio = std::make_unique<NullAudio>(sink);
  system = std::make_unique<DesktopSystem>(sink, true);
  http = std::make_unique<NoNetwork>(engine->queue, sink);
  rewardVideo = std::make_unique<LocalRewardVideo>(*engine, sink, false, true);
  std::string error;
  EXPECT_TRUE(buildSettings.mergeFile(root + "/settings.json", &error)) << error;
  // The members are filled by position, so the order matters; the one audio object takes two
  // places. The services are passed dereferenced, so they have to exist by now.
  platform = std::make_unique<Platform>(Platform{*engine, *audio, *audio, *system, *notifications, *leaderboard,
                                                 *analyticsService, *rewardVideo, *http, buildSettings,
                                                 *storeLibrary, *documents, root, root + "/levels"});
  game = std::make_unique<Game>(*platform);
  EXPECT_FALSE(game->start().has_value());
  engine->runDue();
  DriverHooks hooks;
  // The hooks look the game up through this rig at each call, so the driver gets the current state
  // and not a copy from start-up.
  hooks.progress = [this] { return game->progressState(); };
  hooks.store = [this] { return game->storeState(); };
  hooks.board = [this] { return game->boardState(); };
  hooks.quit = [] { FAIL() << "the script quit"; };
  driver = std::make_unique<ScriptDriver>(*engine, sink, hooks);
  time = std::make_unique<HeadlessTime>(*engine, *clock);
}

SceneRig::~SceneRig() {
  // The game goes while the platform it was built on still exists, and before its folder is
  // deleted. The error code keeps remove_all from throwing file system errors out of the
  // destructor.
  game.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void SceneRig::run(const nlohmann::json& command) {
  // dump without an indent writes the command on one line, as runLine takes it; the line number
  // grows by one with each command.
  driver->runLine(command.dump(), ++line_, time->nowUs());
  engine->runDue();
  // A command such as a wait can leave the driver busy. Time is then passed up to the moment it
  // names, with the driver told of each step, and what fell due meanwhile is handled before
  // returning.
  if (driver->busy()) {
    time->passUntil(driver->busyUntilUs(), driver->dragging(),
                    [this](std::int64_t nowUs, bool frame) { driver->timePassed(nowUs, frame); });
    engine->runDue();
  }
}

void SceneRig::playLevel(int level) {
  // The first-run welcome would lead to help; it is not what these tests are about.
  if (engine->alerts.active()) run({{"cmd", "alert"}, {"dismiss", true}});
  tap("play");
  tap("row:" + std::to_string(level));
}

void SceneRig::spell(const std::string& word) {
  nlohmann::json b = board();
  ASSERT_FALSE(b.is_null()) << "not in the puzzle scene";
  // The snapshot b does not change as tiles are tapped, so its isPlaced covers only tiles placed
  // before this call; used covers those picked during it.
  std::vector<bool> used(Board::tileCount + 1, false);
  for (const std::string& letter : splitCharacters(word)) {
    int pick = 0;
    for (int t = 1; t <= Board::tileCount && !pick; ++t)
      if (!used[t] && b["tileLetters"][t - 1] == letter && !b["tiles"][t - 1]["isPlaced"].get<bool>()) pick = t;
    // A missing letter ends this function but not the calling test, and the tiles already tapped
    // stay as they are.
    ASSERT_NE(pick, 0) << "no tile for \"" << letter << "\" in " << b["tileLetters"];
    used[pick] = true;
    tap("tile:" + std::to_string(pick));
  }
}

std::vector<nlohmann::json> SceneRig::since(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  // The mark is an index into the sink's list, so the events must not be cleared or reordered
  // after it is set.
  for (std::size_t i = mark_; i < sink.events.size(); ++i)
    if (kind.empty() || sink.events[i].value("event", "") == kind) out.push_back(sink.events[i]);
  return out;
}

std::vector<std::string> SceneRig::sounds() const {
  std::vector<std::string> out;
  for (const auto& e : since("sound")) out.push_back(e["name"]);
  return out;
}

std::vector<std::string> SceneRig::analytics() const {
  std::vector<std::string> out;
  for (const auto& e : since("analytics")) out.push_back(e["name"]);
  return out;
}

std::vector<std::string> SceneRig::errors() const {
  std::vector<std::string> out;
  for (const auto& e : since("error")) out.push_back(e["message"]);
  return out;
}

}  // namespace lm
