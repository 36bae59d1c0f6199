// The hint bar through the puzzle scene: prices and alerts, paying and counting, and the refusals.
#include <gtest/gtest.h>

#include <set>

#include "scene_rig.h"

namespace lm {
namespace {

// The constructor starts level 1, so every test begins on its first puzzle. Options are passed
// through to the rig because a saved balance must be in place before the rig is built, as
// ShortOfCoins needs.
class HintBar : public ::testing::Test {
 protected:
  explicit HintBar(RigOptions o = {}) : rig(std::move(o)) { rig.playLevel(1); }
  int coins() { return rig.progress()["coins"]; }
  int removedCount() {
    int n = 0;
    for (const auto& t : rig.tiles()) n += t["removed"].get<bool>();
    return n;
  }
  // The counter is picked out by its charset, as its number changes; the result is empty if no
  // text uses it. This is the balance shown, which can lag behind the saved one that coins()
  // reads.
  std::string counterText() {
    rig.run({{"cmd", "state"}});
    for (const auto& t : rig.sink.events.back()["texts"])
      if (t["charset"] == "CubanoWhite20") return t["text"];
    return "";
  }
  SceneRig rig;
};

struct ConfirmCase {
  const char* hint;
  const char* message;
  int price;
};

// Joining the fixture with WithParamInterface lets a parameterised test use HintBar's rig and
// helpers.
class HintConfirmation : public HintBar, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(HintConfirmation, NamesThePriceAndSpendsOnlyOnOk) {
  const ConfirmCase& c = GetParam();
  rig.mark();
  rig.tap(c.hint);
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->title, "");
  EXPECT_EQ(rig.alert()->message, c.message);
  EXPECT_EQ(rig.alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
  // Cancel comes first and must cost and count nothing, so the checks after OK still start from
  // 500 coins and no hints.
  rig.answerAlert(2);
  EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"click", "clack"}));
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 0);

  rig.tap(c.hint);
  // Marked after the tap, so that the first sound below belongs to the OK button and not to the
  // hint's own click.
  rig.mark();
  rig.answerAlert(1);
  EXPECT_EQ(rig.sounds().front(), "click");
  // The solve hint wins the puzzle at once, and the win's prize is saved with it; the counter
  // shows it only when the prize line does.
  const int prize = std::string(c.hint) == "solve" ? 10 : 0;
  // Solve leaves 500 - 150 + 10 = 360 saved while the counter reads 350; Remove and Reveal leave
  // 450 in both.
  EXPECT_EQ(coins(), 500 - c.price + prize);
  EXPECT_EQ(counterText(), std::to_string(500 - c.price));
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 1);
  EXPECT_EQ(rig.saved()["hintsUsed"], 1);
  EXPECT_EQ(rig.analytics().front(), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Paid, HintConfirmation,
                         ::testing::Values(ConfirmCase{"remove", "Remove a letter? (50 coins)", 50},
                                           ConfirmCase{"reveal", "Reveal a letter? (50 coins)", 50},
                                           ConfirmCase{"solve", "Solve the puzzle? (150 coins)", 150}),
                         [](const auto& info) { return std::string(info.param.hint); });

TEST_F(HintBar, ReorderIsFreeButCounted) {
  std::set<std::pair<double, double>> before, after;
  // Sets ignore which tile stands where, so they stay equal when the tiles only swap places, and
  // differ if one lands somewhere new.
  for (const auto& t : rig.tiles()) before.insert({t["x"].get<double>(), t["y"].get<double>()});
  rig.mark();
  rig.tap("reorder");
  EXPECT_EQ(rig.alert(), nullptr);
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"click"});
  EXPECT_EQ(rig.analytics(), std::vector<std::string>{"reorder"});
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 1);
  EXPECT_EQ(coins(), 500);
  for (const auto& t : rig.tiles()) after.insert({t["x"].get<double>(), t["y"].get<double>()});
  EXPECT_EQ(after, before);  // the same twelve places, dealt out again
}

TEST_F(HintBar, RemoveFadesAnUnneededTileUntilNoneIsLeft) {
  // "chicken" leaves five of the twelve tiles unneeded.
  for (int i = 1; i <= 5; ++i) {
    rig.tap("remove");
    rig.answerAlert(1);
    EXPECT_EQ(removedCount(), i);
  }
  for (const auto& t : rig.tiles()) EXPECT_EQ(t["opacity"], t["removed"].get<bool>() ? 0.25 : 1.0);
  // Five removals at 50 each: 500 - 250 = 250.
  EXPECT_EQ(coins(), 250);
  rig.mark();
  rig.tap("remove");
  // The confirmation still comes up with nothing left to remove. The apology follows the OK, and
  // neither coins nor the hint count may change.
  rig.answerAlert(1);
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->message, "Sorry, there are no more letters to remove.");
  EXPECT_EQ(rig.alert()->buttons, std::vector<std::string>{"OK"});
  rig.answerAlert(1);
  EXPECT_EQ(coins(), 250);
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 5);
  EXPECT_TRUE(rig.analytics().empty());
  // The needed letters are all still there: the answer can be spelled.
  rig.solveByTaps();
  EXPECT_TRUE(rig.board()["solved"].get<bool>());
}

TEST_F(HintBar, RevealIsRefusedWhileEverySlotIsFilled) {
  // "chicken" backwards: the right letters in the wrong order, which fills all seven slots without
  // winning.
  rig.spell("nekcihc");
  rig.mark();
  rig.tap("reveal");
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert()->message, "Please clear one or more letters to use Reveal.");
  EXPECT_EQ(rig.alert()->buttons, std::vector<std::string>{"OK"});
  rig.answerAlert(1);
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 0);
  EXPECT_TRUE(rig.analytics().empty());
}

// The test does not fix which slot is filled: it goes through the row, checks the tile it finds,
// and requires exactly one.
TEST_F(HintBar, RevealLocksTheRightTileInAnEmptySlot) {
  rig.tap("reveal");
  rig.answerAlert(1);
  auto b = rig.board();
  int filled = 0;
  for (int s = 0; s < 7; ++s) {
    // 0 means an empty slot; otherwise this is the tile's number counted from 1, so its data is at
    // t - 1.
    int t = b["slots"][s];
    if (t == 0) continue;
    ++filled;
    EXPECT_EQ(b["tileLetters"][t - 1], std::string(1, "chicken"[s]));
    EXPECT_TRUE(b["tiles"][t - 1]["locked"].get<bool>());
    // A locked tile ignores taps.
    rig.tap("tile:" + std::to_string(t));
    EXPECT_EQ(rig.board()["slots"][s], t);
  }
  EXPECT_EQ(filled, 1);
}

TEST_F(HintBar, SolveFillsTheRowAndWinsWithTheScoreSoFar) {
  rig.spell("nekcihc");  // one wrong verdict
  // Frees one slot again, since the row was filled by the wrong word.
  rig.tap("tile:" + std::to_string(rig.board()["slots"][0].get<int>()));
  rig.tap("solve");
  rig.answerAlert(1);
  rig.wait(200);
  auto b = rig.board();
  EXPECT_TRUE(b["solved"].get<bool>());
  EXPECT_EQ(b["wrongBar"], 0);
  // One wrong verdict takes one point off the full 100, and solving by hint takes off no more.
  EXPECT_EQ(b["score"], 99);
  EXPECT_EQ(coins(), 360);  // the price spent, and the prize saved with the win
  EXPECT_EQ(counterText(), "350");
  rig.mark();
  // 200 ms have passed since the win, so this brings the total to 800 ms, by which time the
  // counter has caught up with the saved balance.
  rig.wait(600);
  EXPECT_EQ(counterText(), "360");  // the prize shown
}

class ShortOfCoins : public HintBar {
 protected:
  ShortOfCoins() : HintBar(RigOptions{.saved = {{"coins", 50}}}) {}
};

TEST_F(ShortOfCoins, ABalanceEqualToThePriceIsEnoughThenNothingHappens) {
  rig.tap("remove");
  rig.answerAlert(1);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(counterText(), "0");
  rig.mark();
  for (const char* hint : {"remove", "reveal", "solve"}) {
    rig.tap(hint);
    EXPECT_EQ(rig.alert(), nullptr) << hint;
  }
  EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"click", "click", "click"}));
  // Only the paid Remove is counted; the three refused taps click and change nothing.
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 1);
}

}  // namespace
}  // namespace lm
