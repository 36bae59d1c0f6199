// What the monkey found, kept as replayable cases. A case that still fails is DISABLED_ so that
// it does not keep the suite red; its comment says what it found and where.
#include <gtest/gtest.h>
#include <stdlib.h>


#include "monkey_game.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

class Findings : public ::testing::Test {
 protected:
  void SetUp() override {
    MonkeyLaunch setup;
    setup.dataDir = dir_.path;
    setup.networkSeed = 1;
    game_ = std::make_unique<MonkeyGame>(setup);
    ASSERT_TRUE(game_->start());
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
  if (game_->engine->alerts.active()) run({{"cmd", "alert"}, {"dismiss", true}});
  run({{"cmd", "tap"}, {"target", "play"}});
  run({{"cmd", "tap"}, {"target", "row:1"}});
  ASSERT_EQ(game_->scene(), "gameplay");
  const nlohmann::json first = tile(1);
  run({{"cmd", "touch"}, {"phase", "began"}, {"x", first["x"]}, {"y", first["y"]}});
  run({{"cmd", "tap"}, {"target", "tile:2"}});
  run({{"cmd", "touch"}, {"phase", "cancelled"}, {"x", 5}, {"y", 5}});
  run({{"cmd", "wait"}, {"ms", 1500}});
  EXPECT_DOUBLE_EQ(tile(1)["scale"].get<double>(), 1.0) << tile(1).dump();
}

}  // namespace
}  // namespace lm
