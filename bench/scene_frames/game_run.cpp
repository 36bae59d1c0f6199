// The in-process game run: built like the binary's headless run, without a script stream.
#include "bench/scene_frames/game_run.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "game/model/board.h"
#include "game/services/dwdata.h"
#include "platform/automation/json_lines_sink.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"

namespace lm::bench {

namespace {
constexpr std::int64_t kLaunchClock = 1700000000;  // a fixed wall clock: every run is the same

// mkdtemp writes the final name into the string's own buffer. An empty result means failure, which
// the constructor tests for.
std::string freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lm-scene-frames-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
}  // namespace

// Seeds the store, loads the settings, then starts the game. Each early return leaves ok_ false,
// so callers must check ok() before using the run; the destructor still clears the folder.
GameRun::GameRun(const RunSetup& setup, const std::string& dataRoot) : dataRoot_(dataRoot), dataDir_(freshFolder()) {
  if (dataDir_.empty()) {
    std::fprintf(stderr, "scene-frames: cannot make a temp folder\n");
    return;
  }
  // The inner scope destroys the seeding store before the game starts on the same folder. Both use
  // setup.store, so the game looks for the keys where they were written.
  if (!setup.saved.empty()) {
    FolderDocuments docs(dataDir_);
    SqliteStoreLibrary library(docs);
    DwData data(storeTarget(setup.store), library, docs);
    for (const auto& [key, value] : setup.saved) data.set(key, value);
    data.save();
  }
  Launch launch;
  launch.options.store = setup.store;
  launch.options.headless = true;
  launch.options.clock = kLaunchClock;
  launch.options.dataDir = dataDir_;
  launch.dataRoot = dataRoot;
  launch.levelsDir = dataRoot + "/levels";
  launch.dataDir = dataDir_;
  std::string error;
  // No news host: the bulletin check must not wait on the network in the middle of a stretch.
  if (!launch.settings.mergeFile(dataRoot + "/settings.json", &error) ||
      !launch.settings.merge({{"newsHost", ""}}, &error)) {
    std::fprintf(stderr, "scene-frames: settings: %s\n", error.c_str());
    return;
  }
  run_ = std::make_unique<DrivenRun>(std::move(launch));
  App& a = *run_->app;
  // Set before start(), because the menu is already up when the constructor ends and a scenario
  // may expect the video offer on it.
  a.services.rewardVideo->setReady(setup.videoReady);
  // The off-screen target is checked here once; render() and warmTextures() use it without a test.
  if (!a.openDisplay() || !a.offscreenTarget() || !a.start()) return;
  a.settle();
  ok_ = true;
}

GameRun::~GameRun() {
  // The game goes first, while its data folder still exists; left to the member destructors, it
  // would outlive the folder.
  run_.reset();
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void GameRun::run(const nlohmann::json& command) { run_->run(command); }

bool GameRun::spellAnswer(std::size_t leaveOut) {
  nlohmann::json b = eventValueJson(run_->game->boardState());
  if (b.is_null()) return false;
  std::vector<std::string> letters = splitCharacters(b["answer"].get<std::string>());
  if (letters.size() < leaveOut) return false;
  // With five letters and leaveOut 1 this makes four taps. A false part-way leaves the earlier
  // taps in place.
  for (std::size_t i = 0; i + leaveOut < letters.size(); ++i)
    if (!tapNextLetter()) return false;
  return true;
}

bool GameRun::tapNextLetter() {
  // The board is read afresh on each call, since the previous tap changed the slots and tiles.
  nlohmann::json b = eventValueJson(run_->game->boardState());
  if (b.is_null()) return false;
  std::vector<std::string> letters = splitCharacters(b["answer"].get<std::string>());
  const nlohmann::json& slots = b["slots"];
  for (std::size_t pos = 0; pos < letters.size() && pos < slots.size(); ++pos) {
    if (slots[pos].get<int>() != 0) continue;
    for (std::size_t t = 0; t < b["tileLetters"].size(); ++t) {
      const nlohmann::json& tile = b["tiles"][t];
      // Placed and removed tiles are skipped, so a repeated letter finds its next copy: in NOON,
      // the second O cannot pick the first O's tile again.
      if (b["tileLetters"][t] == letters[pos] && !tile["isPlaced"].get<bool>() && !tile["removed"].get<bool>()) {
        // Tile targets count from 1, the JSON arrays from 0.
        run({{"cmd", "tap"}, {"target", "tile:" + std::to_string(t + 1)}});
        return true;
      }
    }
    // Only the first empty slot is tried; moving on to a later one would put letters in the wrong
    // places.
    return false;
  }
  return false;
}

void GameRun::step() {
  // Aims for the end of the next frame after the run's present time. Nothing is drawn here, which
  // lets the benchmark time the step and the draw apart.
  std::int64_t end = frameEndUs(nextFrameIndex(run_->nowUs()));
  run_->time->passUntil(end, true, [this](std::int64_t nowUs, bool frame) { run_->driver->timePassed(nowUs, frame); });
}

void GameRun::render() { run_->app->offscreenTarget()->render(); }

void GameRun::warmTextures(const std::vector<std::string>& files) {
  // The slash keeps a sibling folder that merely starts with the same name from matching. With
  // root /d, /d/images/a.png is asked for as images/a.png, and files outside the root are skipped.
  const std::string prefix = dataRoot_ + "/";
  TextureCache& cache = run_->app->offscreenTarget()->canvas().textures();
  for (const std::string& f : files)
    if (f.compare(0, prefix.size(), prefix) == 0) cache.file(f.substr(prefix.size()));
}

}  // namespace lm::bench
