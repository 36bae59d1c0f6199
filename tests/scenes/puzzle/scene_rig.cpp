// The scene-test game: the binary's headless run in this process, with the events kept in memory.
#include "scene_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/model/board.h"
#include "platform/engine/input/alerts.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"

namespace lm {

namespace {

// Builds a whole game on a headless engine for a test and drives it through script commands. The
// constructor writes the saved keys into the data folder first, then hands a filled Launch to the
// driven run and starts the game, so that start-up finds the seeded store. Afterwards taps and key
// presses go through run, and results are read from the board's state or from the events the sink
// has kept. The event readers share one mark and look only at what came after it.
Value valueOf(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number()) return j.get<double>();
  return j.get<std::string>();
}

}  // namespace

SceneRig::SceneRig(RigOptions o) {
  const std::string root = LM_SOURCE_DIR;
  // The saved keys as the store target's back-end keeps them.
  if (!o.saved.empty()) {
    // The windows store is one JSON file holding the whole map; other store names go through
    // SQLite, key by key, and then a save.
    if (o.store == "windows") {
      nlohmann::json file = o.saved;
      FolderDocuments(dataDir).writeAtomic("userSettings.json", file.dump());
    } else {
      FolderDocuments docs(dataDir);
      SqliteStoreLibrary lib(docs);
      auto kv = lib.open("userSettings");
      for (const auto& [k, v] : o.saved) kv->set(k, valueOf(v));
      kv->save();
    }
  }
  // A device with the pixels asked for (at twice the content size, or an iPad-sized screen).
  const bool tablet = o.width == 360;
  Launch launch;
  launch.options.store = o.store;
  // A width of 360 selects the iPad screen whatever the height; otherwise 320 x 480 asks for a 640
  // x 960 Desktop screen.
  launch.options.device = tablet ? "iPad" : "Desktop";
  launch.options.screenWidth = tablet ? 768 : o.width * 2;
  launch.options.screenHeight = tablet ? 1024 : o.height * 2;
  if (!o.device.empty()) {
    launch.options.device = o.device;
    launch.options.screenWidth = o.screenWidth;
    launch.options.screenHeight = o.screenHeight;
  }
  launch.options.headless = true;
  launch.options.reducedMotion = o.reducedMotion;
  launch.options.clock = 1700000000;
  launch.dataRoot = root;
  launch.levelsDir = root + "/levels";
  launch.dataDir = dataDir;
  std::string error;
  // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed check marks the test
  // failed and building goes on.
  EXPECT_TRUE(launch.settings.mergeFile(root + "/settings.json", &error)) << error;
  launch.sink = &sink;
  launch.network = [](EventQueue& queue, EventSink& events) { return std::make_unique<NullHttp>(queue, &events); };
  driven = std::make_unique<DrivenRun>(std::move(launch), [] { FAIL() << "the script quit"; });
  if (o.screenshots) {
    EXPECT_TRUE(driven->app->openDisplay());
  }
  clock = driven->clock;
  engine = driven->engine;
  game = driven->game;
  // Start-up only: the application's start event (an open counted, reminders cancelled) is not sent.
  EXPECT_FALSE(game->start().has_value());
  engine->runDue();
}

// The run goes first, while the sink it was given and the data folder still exist; clock, engine
// and game point into it and must not be used afterwards.
SceneRig::~SceneRig() { driven.reset(); }

void SceneRig::run(const nlohmann::json& command) { driven->run(command); }

void SceneRig::playLevel(int level) {
  // The first-run welcome would lead to help; it is not what these tests are about.
  if (engine->alerts.active()) run({{"cmd", "alert"}, {"dismiss", true}});
  tap("play");
  tap("row:" + std::to_string(level));
}

void SceneRig::spell(const std::string& word) {
  nlohmann::json b = board();
  ASSERT_FALSE(b.is_null()) << "not in the puzzle scene";
  // Tiles count from 1, so entry 0 stays unused. The board is read once, before the taps, so only
  // this list keeps a double letter from picking one tile twice: with L on tiles 3 and 8, LL takes
  // 3, then 8.
  std::vector<bool> used(Board::tileCount + 1, false);
  for (const std::string& letter : splitCharacters(word)) {
    int pick = 0;
    for (int t = 1; t <= Board::tileCount && !pick; ++t)
      if (!used[t] && b["tileLetters"][t - 1] == letter && !b["tiles"][t - 1]["isPlaced"].get<bool>()) pick = t;
    ASSERT_NE(pick, 0) << "no tile for \"" << letter << "\" in " << b["tileLetters"];
    used[pick] = true;
    tap("tile:" + std::to_string(pick));
  }
}

std::vector<nlohmann::json> SceneRig::since(const std::string& kind) const {
  std::vector<nlohmann::json> out;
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

nlohmann::json texts(SceneRig& rig) {
  // The state command's own event has to be the newest one in the sink; it also stays there for
  // later calls of since.
  rig.run({{"cmd", "state"}});
  return rig.sink.events.back()["texts"];
}

// The result points into the caller's array, so that array must outlive it; the first match wins.
const nlohmann::json* findText(const nlohmann::json& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t["text"] == text) return &t;
  return nullptr;
}

// With the answer CAT and a first foreign tile letter X this gives CAX. It is empty when the
// answer contains every tile letter.
std::string wrongWord(const SceneRig& rig) {
  nlohmann::json b = rig.board();
  const std::vector<std::string> answer = splitCharacters(b["answer"]);
  for (const auto& letter : b["tileLetters"])
    if (std::find(answer.begin(), answer.end(), letter.get<std::string>()) == answer.end()) {
      std::string word;
      for (std::size_t i = 0; i + 1 < answer.size(); ++i) word += answer[i];
      return word + letter.get<std::string>();
    }
  return "";
}

}  // namespace lm
