// What the monkey found, kept as replayable cases. A case that still fails is DISABLED_ so that
// it does not keep the suite red; its comment says what it found and where.
#include <gtest/gtest.h>
#include <stdlib.h>


#include "game/services/dwdata.h"
#include "monkey_checks.h"
#include "monkey_game.h"
#include "platform/engine/input/alerts.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

class Findings : public ::testing::Test {
 protected:
  void SetUp() override { launch(); }
  void launch() {
    game_.reset();
    MonkeyLaunch setup;
    setup.dataDir = dir_.path;
    setup.networkSeed = 1;
    game_ = std::make_unique<MonkeyGame>(setup);
    ASSERT_TRUE(game_->start());
  }
  // Writes into the saved game while nothing runs, as a player before this one left it.
  void save(const std::string& key, const Value& value) {
    game_.reset();
    FolderDocuments docs(dir_.path);
    SqliteStoreLibrary library(docs);
    DwData data(storeTarget("none"), library, docs);
    data.set(key, value);
    data.save();
  }
  void enterLevel(int level) {
    if (game_->engine->alerts.active()) run({{"cmd", "alert"}, {"dismiss", true}});
    run({{"cmd", "tap"}, {"target", "play"}});
    run({{"cmd", "tap"}, {"target", "row:" + std::to_string(level)}});
  }
  void run(const nlohmann::json& cmd) { game_->run(cmd); }
  nlohmann::json tile(int t) const { return game_->board()["tiles"][t - 1]; }

  test::TempDir dir_{"findings"};
  std::unique_ptr<MonkeyGame> game_;  // after the folder, so it goes first
};

// Found by the monkey (store none, seed 20261228, and others, before it kept to one finger): a
// finger that goes down on a tile and, without lifting, goes down again elsewhere (a lost "ended",
// or a second press of the same touch) leaves the first tile drawn pressed, at 0.9, for the rest
// of the puzzle; cancelling the touch does not release it. The touch dispatch in the engine
// (src/platform/engine/touch.cpp) hands the touch's focus to the new press without telling the
// old holder. Fixed: the dispatcher now tells the old holder that its touch was cancelled.
TEST_F(Findings, ASecondPressOfTheSameTouchLeavesNoTileHeld) {
  enterLevel(1);
  ASSERT_EQ(game_->scene(), "gameplay");
  const nlohmann::json first = tile(1);
  run({{"cmd", "touch"}, {"phase", "began"}, {"x", first["x"]}, {"y", first["y"]}});
  run({{"cmd", "tap"}, {"target", "tile:2"}});
  run({{"cmd", "touch"}, {"phase", "cancelled"}, {"x", 5}, {"y", 5}});
  run({{"cmd", "wait"}, {"ms", 1500}});
  EXPECT_DOUBLE_EQ(tile(1)["scale"].get<double>(), 1.0) << tile(1).dump();
}

// Found by the monkey (store none, seed 1798166289, after event 156288 of 166666): its seeded
// save held level 12 completed, with no puzzle solved and a score of 1128; replayed from the
// first puzzle, the level's stored score climbed to 4015 while the level and the total read it
// as 4000, the top of its range. Fixed: a win's points stop at the edge of the range in the
// store too (src/game/model/progress.cpp).
TEST_F(Findings, AWinPastTheTopOfALevelsScoreKeepsTheTotalTheLevelsSum) {
  save("level01IsCompleted", true);
  save("level01Score", 3950.0);
  launch();
  enterLevel(1);
  ASSERT_EQ(game_->scene(), "gameplay");
  run({{"cmd", "tap"}, {"target", "solve"}});
  run({{"cmd", "alert"}, {"button", 1}});
  ASSERT_TRUE(game_->board()["solved"].get<bool>());
  EXPECT_EQ(checkProgress(game_->progress(), game_->store()), "");
}

}  // namespace
}  // namespace lm
