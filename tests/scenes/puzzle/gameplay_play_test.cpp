// The puzzle scene under the player's hands: set-up, tile taps and their sounds, the wrong bar,
// the back arrow and its confirmation, and keyboard play.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_rig.h"

namespace lm {
namespace {

class PuzzleScene : public ::testing::Test {
 protected:
  void SetUp() override { rig.playLevel(1); }
  nlohmann::json tile(int t) { return rig.board()["tiles"][t - 1]; }
  // The lowest tile at home that carries the letter.
  int homeTile(const std::string& letter) {
    auto b = rig.board();
    for (int t = 1; t <= 12; ++t)
      if (b["tileLetters"][t - 1] == letter && !b["tiles"][t - 1]["isPlaced"].get<bool>()) return t;
    return 0;
  }
  bool hasText(const std::string& text) {
    rig.run({{"cmd", "state"}});
    for (const auto& t : rig.sink.events.back()["texts"])
      if (t["text"] == text) return true;
    return false;
  }
  SceneRig rig;
};

TEST_F(PuzzleScene, SetUpBuildsTheBoardOfTheCurrentPuzzle) {
  ASSERT_EQ(rig.scene(), "gameplay");
  auto b = rig.board();
  EXPECT_EQ(b["answer"], "chicken");
  EXPECT_EQ(b["clue"], "a hen or a rooster");
  EXPECT_EQ(b["slots"], nlohmann::json::array({0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(b["score"], 100);
  EXPECT_EQ(b["wrongBar"], 0);
  EXPECT_FALSE(b["solved"].get<bool>());
  // Two rows of six, 45 apart, centred; every tile at full size and opacity.
  for (int t = 1; t <= 12; ++t) {
    int column = t <= 6 ? t : t - 6;
    EXPECT_DOUBLE_EQ(tile(t)["x"].get<double>(), 160 + 45 * (column - 3.5)) << t;
    EXPECT_DOUBLE_EQ(tile(t)["y"].get<double>(), 0.69 * 480 + (t <= 6 ? 0 : 45)) << t;
    EXPECT_EQ(tile(t)["scale"], 1);
    EXPECT_EQ(tile(t)["opacity"], 1);
    EXPECT_EQ(tile(t)["letter"].get<std::string>().size(), 1u);
  }
  EXPECT_TRUE(hasText("a hen or a rooster"));
  EXPECT_TRUE(hasText("FREE"));
  EXPECT_TRUE(hasText("150"));
  EXPECT_TRUE(hasText("500"));  // the balance
  // Entering the same puzzle again deals the same tiles.
  auto letters = b["tileLetters"];
  rig.tap("back");
  rig.tap("row:1");
  EXPECT_EQ(rig.board()["tileLetters"], letters);
}

TEST_F(PuzzleScene, TapsMoveTilesWithTheSoundOfTheFilledCount) {
  int a = homeTile("a"), c = homeTile("c"), h = homeTile("h");
  rig.mark();
  rig.tap("tile:" + std::to_string(a));
  rig.tap("tile:" + std::to_string(c));
  rig.wait(100);  // the jiggles settle
  EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"tap1", "tap2"}));
  auto b = rig.board();
  EXPECT_EQ(b["slots"][0], a);
  EXPECT_EQ(b["slots"][1], c);
  // Slot 1 of seven at spacing 35, at the answer row; the placed scale of the tier.
  EXPECT_DOUBLE_EQ(tile(a)["x"].get<double>(), 160 - 3 * 35);
  EXPECT_DOUBLE_EQ(tile(a)["y"].get<double>(), 0.575 * 480 + 1);
  EXPECT_DOUBLE_EQ(tile(a)["scale"].get<double>(), 0.77);

  // Sending the first home leaves a gap that the next tile fills.
  rig.mark();
  rig.tap("tile:" + std::to_string(a));
  rig.tap("tile:" + std::to_string(h));
  rig.wait(100);
  EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"tap0", "tap2"}));
  EXPECT_EQ(rig.board()["slots"][0], h);
  EXPECT_EQ(tile(a)["scale"], 1);
  EXPECT_FALSE(tile(a)["isPlaced"].get<bool>());
}

TEST_F(PuzzleScene, WrongAnswerCostsAPointAndShowsTheBarUntilATileGoesHome) {
  rig.mark();
  rig.spell("nekcihc");
  rig.wait(200);
  EXPECT_EQ(rig.sounds().back(), "wrong");
  EXPECT_EQ(rig.board()["score"], 99);
  EXPECT_EQ(rig.board()["wrongBar"], 1);

  // A full row: a tap at home only sounds.
  int spare = homeTile(rig.board()["tileLetters"][0]);
  for (int t = 1; t <= 12 && !spare; ++t)
    if (!tile(t)["isPlaced"].get<bool>()) spare = t;
  auto slots = rig.board()["slots"];
  rig.mark();
  rig.tap("tile:" + std::to_string(spare));
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"tap7"});
  EXPECT_EQ(rig.board()["slots"], slots);

  // Taken back in the middle of the blink, the bar stays hidden.
  int last = slots[6];
  rig.tap("tile:" + std::to_string(last));
  rig.tap("tile:" + std::to_string(last));
  rig.wait(20);
  rig.tap("tile:" + std::to_string(last));
  EXPECT_EQ(rig.board()["wrongBar"], 0);
  rig.wait(300);
  EXPECT_EQ(rig.board()["wrongBar"], 0);
  EXPECT_EQ(rig.board()["score"], 98);  // the second wrong verdict cost a second point
}

TEST_F(PuzzleScene, BackArrowLeavesAtOnceWithNothingPlaced) {
  rig.mark();
  rig.tap("back");
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"clack"});
  EXPECT_EQ(rig.scene(), "levelmenu");
  EXPECT_TRUE(rig.board().is_null());
}

TEST_F(PuzzleScene, BackArrowAsksOnceALetterIsPlaced) {
  rig.tap("tile:1");
  rig.tap("back");
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->title, "");
  EXPECT_EQ(rig.alert()->message, "Are you sure you want to go back? You will lose all progress for this puzzle.");
  EXPECT_EQ(rig.alert()->buttons, (std::vector<std::string>{"Yes, Go back", "Cancel"}));
  rig.mark();
  rig.answerAlert(2);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"clack"});
  EXPECT_EQ(rig.scene(), "gameplay");
  EXPECT_EQ(rig.board()["slots"][0], 1);

  rig.tap("back");
  rig.mark();
  rig.answerAlert(1);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"clack"});
  EXPECT_EQ(rig.scene(), "levelmenu");
}

TEST_F(PuzzleScene, KeyboardTypesTakesBackAndGoesOn) {
  // A letter takes the lowest free tile that carries it.
  int e1 = homeTile("e");
  rig.mark();
  rig.key("E");
  EXPECT_EQ(rig.board()["slots"][0], e1);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"tap1"});
  int e2 = homeTile("e");
  rig.key("e");
  EXPECT_EQ(rig.board()["slots"][1], e2);
  // A letter no free tile carries does nothing.
  rig.mark();
  rig.key("z");
  EXPECT_TRUE(rig.sounds().empty());
  // Backspace sends home the tile of the highest filled slot.
  rig.key("backspace");
  EXPECT_EQ(rig.board()["slots"][1], 0);
  EXPECT_EQ(rig.board()["slots"][0], e1);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"tap0"});
  rig.key("backspace");
  rig.key("backspace");  // an empty row: nothing
  EXPECT_EQ(rig.board()["slots"][0], 0);
  // Enter does nothing before the answer is right, then goes on.
  rig.key("enter");
  EXPECT_EQ(rig.scene(), "gameplay");
  for (char c : std::string("chicken")) rig.key(std::string(1, c));
  ASSERT_TRUE(rig.board()["solved"].get<bool>());
  rig.mark();
  rig.key("enter");
  EXPECT_EQ(rig.sounds().front(), "clack");
  EXPECT_EQ(rig.progress()["puzzleNumber"], 2);
  EXPECT_FALSE(rig.board()["solved"].get<bool>());
  EXPECT_EQ(rig.since("scene").size(), 1u);
}

TEST_F(PuzzleScene, KeysWaitWhileAnAlertIsUp) {
  rig.tap("tile:1");
  rig.tap("back");
  rig.key("backspace");
  rig.key("a");
  EXPECT_EQ(rig.board()["slots"][0], 1);
  EXPECT_EQ(rig.board()["slots"][1], 0);
}

}  // namespace
}  // namespace lm
