// The level menu end to end: rows and texts from the saved progress, the open rule, the initial
// scroll, the two alerts, reloads, the drag hand-off and the list's window.
#include <gtest/gtest.h>

#include "game/scenes/levelmenu/level_rows.h"
#include "game/scenes/levelmenu/levelmenu.h"
#include "menu_run.h"

namespace lm::menus {
namespace {

// Row n's top edge in content units when the list is at offset scroll.
double rowTop(int n, double scroll = 0) { return 100 + (n - 1) * 105 - 53 + scroll; }

// Level n's row is a locked one: it says what opens it. (Both kinds say which level they are.)
bool shownLocked(const nlohmann::json& state, int n) {
  // Only the price line tells a locked row from an open one, since both show "LEVEL n". The
  // threshold is 30 per earlier level: n = 2 gives 30 and n = 25 gives 720. hasText compares whole
  // strings, so the spacing and the trailing blanks are part of the match.
  return hasText(state, "GET " + std::to_string((n - 1) * 30) + " CORRECT  OR  500  ", "CubanoWhiteSmall");
}

// A returning player (no welcome alert) with the given progress, on the level menu after its
// initial scroll has finished.
struct LevelMenuRun : MenuRun {
  explicit LevelMenuRun(std::map<std::string, Value> keys, std::string store = "none") : MenuRun(std::move(store)) {
    // emplace leaves a key that is already there alone, so a test can still pass its own numOpens.
    // The value 5 keeps the welcome alert away, which would otherwise be up when the script taps
    // play.
    keys.emplace("numOpens", 5.0);
    seed(keys);
  }
  // Puts the way to the level menu in front of the test's own lines. State 0 is therefore the menu
  // once the scroll has settled, between(ev, 0) starts with the first line of then, and the first
  // state a test asks for itself is index 1.
  Events open(std::vector<std::string> then) {
    std::vector<std::string> lines = {tap("play"), wait(600), cmd("state")};
    lines.insert(lines.end(), then.begin(), then.end());
    return run(lines);
  }
};

TEST(LevelMenu, NewPlayerSeesLevelOneOpenAndBuysLevelTwoWithExactlyFiveHundred) {
  LevelMenuRun game({});
  // Three states come back: the menu from open, the alert after the tap on row 2, and the menu
  // after the purchase. between(ev, 1) thus holds just what the Use Coins button caused.
  Events ev = game.open({tap("row:2"), cmd("state"), alertButton(1), wait(50), cmd("state")});
  Events st = states(ev);
  ASSERT_EQ(st.size(), 3u);
  const auto& menu = st[0];
  EXPECT_EQ(menu["scene"], "levelmenu");
  EXPECT_TRUE(hasText(menu, "LEVEL 1", "CubanoWhite20"));
  EXPECT_TRUE(hasText(menu, "SCORE", "CubanoWhite40"));
  EXPECT_TRUE(hasText(menu, "0", "CubanoWhite15"));
  EXPECT_TRUE(hasText(menu, "0/40", "CubanoWhite15"));
  EXPECT_TRUE(hasText(menu, "500", "CubanoWhite20"));  // the coin counter
  EXPECT_TRUE(hasText(menu, "GET 30 CORRECT  OR  500  ", "CubanoWhiteSmall"));
  EXPECT_TRUE(hasText(menu, "GET 720 CORRECT  OR  500  ", "CubanoWhiteSmall"));
  EXPECT_TRUE(hasText(menu, "More Levels Coming Soon!", "CubanoGreySmall"));
  EXPECT_TRUE(hasText(menu, "LEVEL 2", "CubanoWhite20"));  // a locked row says which level it is too
  EXPECT_TRUE(hasText(menu, "LEVEL 25", "CubanoWhite20"));
  // Every row is reported as a control, even far below the screen: row 25 starts at 100 + 24 * 105
  // - 53 = 2567 on a screen 480 units high. control gives null for a missing one.
  for (int n = 1; n <= 25; ++n) EXPECT_FALSE(control(menu, "row:" + std::to_string(n)).is_null()) << n;
  EXPECT_DOUBLE_EQ(control(menu, "row:1")["y"].get<double>(), rowTop(1));  // no scroll

  ASSERT_FALSE(st[1]["alert"].is_null());
  EXPECT_EQ(st[1]["alert"]["title"], "Level Locked");
  EXPECT_EQ(st[1]["alert"]["message"], "Solve 30 more new puzzles or use 500 coins to unlock this level?");
  EXPECT_EQ(st[1]["alert"]["buttons"], nlohmann::json({"Use Coins", "Keep Playing"}));

  EXPECT_EQ(names(between(ev, 1), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(names(between(ev, 1), "scene", "name"), std::vector<std::string>{"levelmenu"});  // the reload
  // The starting 500 coins less the price of 500. An exact match must be enough to buy.
  EXPECT_EQ(st[2]["progress"]["coins"], 0);
  EXPECT_EQ(st[2]["store"]["level02IsUnlocked"], true);
  EXPECT_TRUE(hasText(st[2], "LEVEL 2", "CubanoWhite20"));
  EXPECT_TRUE(hasText(st[2], "0", "CubanoWhite20"));  // the counter rebuilt
}

TEST(LevelMenu, UseCoinsBelowThePriceOnlyClicks) {
  LevelMenuRun game({{"coins", 499.0}});
  Events ev = game.open({tap("row:2"), alertButton(1), wait(50), cmd("state")});
  Events after = between(ev, 0);
  // One click is the tap on the row, the other the Use Coins button. A purchase would also have
  // reloaded the scene, which the empty scene list rules out.
  EXPECT_EQ(names(after, "sound", "name"), (std::vector<std::string>{"click", "click"}));
  EXPECT_TRUE(names(after, "scene", "name").empty());
  EXPECT_EQ(states(ev)[1]["progress"]["coins"], 499);
  // The key has to be present and false: an absent member reads as null, which is not equal to
  // false.
  EXPECT_EQ(states(ev)[1]["store"]["level02IsUnlocked"], false);
}

TEST(LevelMenu, KeepPlayingClacksAndChangesNothing) {
  LevelMenuRun game({});
  Events ev = game.open({tap("row:2"), alertButton(2), wait(50), cmd("state")});
  EXPECT_EQ(names(between(ev, 0), "sound", "name"), (std::vector<std::string>{"click", "clack"}));
  EXPECT_EQ(states(ev)[1]["progress"]["coins"], 500);
}

// Level 2 opens at 30 solved, and the alert names what is left: 30 - 29 = 1. At exactly 30 the row
// opens, so a strict comparison would fail the second case.
TEST(LevelMenu, UnlockThresholdIsGreaterOrEqual) {
  struct Case { double solved; bool open; std::string message; };
  const Case cases[] = {
      {29, false, "Solve 1 more new puzzles or use 500 coins to unlock this level?"},
      {30, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solved);
    LevelMenuRun game({{"level01PuzzlesCompleted", c.solved}});
    Events ev = game.open({tap("row:2"), cmd("state")});
    Events st = states(ev);
    EXPECT_EQ(shownLocked(st[0], 2), !c.open);
    if (c.open) {
      EXPECT_TRUE(st[1]["alert"].is_null());
      EXPECT_EQ(st[1]["progress"]["levelNumber"], 2);
      // Nothing is solved in level 2 yet, so play starts at its first puzzle.
      EXPECT_EQ(st[1]["progress"]["puzzleNumber"], 1);
    } else {
      EXPECT_EQ(st[1]["alert"]["message"], c.message);
    }
  }
}

// The offset is -(highest - 4) * 105, and 0 up to level 4. For level 7 it is -315, which puts its
// top at 100 + 6 * 105 - 53 - 315 = 362, the place row 4 has in an unscrolled list.
TEST(LevelMenu, ListScrollsTheHighestOpenLevelToTheFourthRow) {
  struct Case {
    std::map<std::string, Value> keys;
    int highest;
    double scroll;
  };
  const Case cases[] = {
      {{{"level04IsUnlocked", true}}, 4, 0},
      {{{"level05IsUnlocked", true}}, 5, -105},
      // Opened for coins below locked ones: 35 solved opens 1 and 2; 3 to 6 stay locked.
      {{{"level01PuzzlesCompleted", 35.0}, {"level07IsUnlocked", true}}, 7, -315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    LevelMenuRun game(c.keys);
    Events ev = game.open({});
    const auto menu = states(ev).at(0);
    // Row 1 moves with the whole list, so its y shows the scroll offset even when the row itself
    // is off the screen.
    EXPECT_DOUBLE_EQ(control(menu, "row:1")["y"].get<double>(), rowTop(1, c.scroll));
    EXPECT_FALSE(shownLocked(menu, c.highest));
    EXPECT_TRUE(shownLocked(menu, c.highest + 1));
  }
  // The scroll goes by the highest open level, not by the first locked one. This run checks that
  // the gap is kept: opening level 7 for coins leaves 3 to 6 locked, while 35 solved passes level
  // 2's 30 but not level 3's 60.
  LevelMenuRun mixed({{"level01PuzzlesCompleted", 35.0}, {"level07IsUnlocked", true}});
  const auto menu = states(mixed.open({})).at(0);
  EXPECT_FALSE(shownLocked(menu, 2));
  for (int n = 3; n <= 6; ++n) {
    EXPECT_TRUE(shownLocked(menu, n)) << n;
    EXPECT_TRUE(hasText(menu, "LEVEL " + std::to_string(n))) << n;
  }
}

TEST(LevelMenu, WithLessMotionTheListIsScrolledAtOnce) {
  LevelMenuRun game({{"level01PuzzlesCompleted", 35.0}, {"level07IsUnlocked", true}});
  game.options = {"--reduced-motion"};
  // Uses run instead of open on purpose: open waits 600 ms, and by then an animated scroll would
  // have come to rest at the same place and the test could not tell the difference.
  Events ev = game.run({tap("play"), cmd("state")});
  EXPECT_DOUBLE_EQ(control(states(ev).at(0), "row:1")["y"].get<double>(), rowTop(1, -315));
}

TEST(LevelMenu, RowsOutsideTheWindowAreNotTouchableButTheHeaderIs) {
  LevelMenuRun game({{"level01PuzzlesCompleted", 35.0}, {"level07IsUnlocked", true}});
  // With the list at -315, row 1 starts at 47 - 315 = -268 and row 7 at 362. The tap on row 1 is
  // answered with an error event and the script goes on, so the second tap still opens level 7.
  Events ev = game.open({tap("row:1"), tap("row:7"), cmd("state")});
  Events taps = between(ev, 0);
  ASSERT_EQ(named(taps, "error").size(), 1u);  // row 1 is scrolled above the window
  EXPECT_EQ(states(ev)[1]["progress"]["levelNumber"], 7);

  // Scrolled, rows pass beneath the header band: the back arrow still takes the tap.
  LevelMenuRun back({{"level01PuzzlesCompleted", 35.0}, {"level07IsUnlocked", true}});
  Events b = back.open({tap("back"), cmd("state")});
  EXPECT_EQ(names(between(b, 0), "sound", "name"), std::vector<std::string>{"clack"});
  EXPECT_EQ(states(b)[1]["scene"], "mainmenu");
  EXPECT_TRUE(states(b)[1]["texts"].empty());  // every text of the list was released
}

TEST(LevelMenu, CompletedLevelAsksToResetAndKeepsItsCompletion) {
  LevelMenuRun game({{"level01PuzzlesCompleted", 5.0}, {"level02IsUnlocked", true}, {"level02PuzzlesCompleted", 40.0},
                     {"level02Score", 3850.0}, {"level02IsCompleted", true}});
  // State 1 has the alert up, state 2 follows Cancel, and state 3 follows a second tap and Reset
  // Level. Cancel is button 2 here and Reset Level button 1, in the order of the alert's buttons.
  Events ev = game.open({tap("row:2"), cmd("state"), alertButton(2), wait(50), cmd("state"), tap("row:2"),
                         alertButton(1), wait(50), cmd("state")});
  Events st = states(ev);
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(st[0]["progress"]["levelNumber"], 1);
  EXPECT_TRUE(hasText(st[0], "40/40"));
  EXPECT_TRUE(hasText(st[0], "3850", "CubanoWhite15"));
  EXPECT_EQ(st[1]["alert"]["title"], "Level Already Completed");
  EXPECT_EQ(st[1]["alert"]["message"],
            "Do you want to reset and restart this level? You can increase your score, but no coins will be "
            "awarded.");
  EXPECT_EQ(st[1]["alert"]["buttons"], nlohmann::json({"Reset Level", "Cancel"}));
  EXPECT_EQ(st[1]["progress"]["levelNumber"], 2);  // set before the alert
  // Cancel: no sound, and the level number stays set.
  EXPECT_TRUE(named(between(ev, 1), "sound").empty());
  EXPECT_EQ(st[2]["progress"]["levelNumber"], 2);
  EXPECT_EQ(st[2]["store"]["level02PuzzlesCompleted"], 40);
  // Reset: the row's click only, a reload, and the level still counts as completed.
  EXPECT_EQ(names(between(ev, 2), "sound", "name"), std::vector<std::string>{"click"});
  EXPECT_EQ(names(between(ev, 2), "scene", "name"), std::vector<std::string>{"levelmenu"});
  // Whole strings are compared, so "0/40" is not found inside "40/40" and the two checks are
  // independent.
  EXPECT_TRUE(hasText(st[3], "0/40"));
  EXPECT_FALSE(hasText(st[3], "40/40"));
  EXPECT_FALSE(hasText(st[3], "3850"));
  EXPECT_EQ(st[3]["store"]["level02IsCompleted"], true);
  // The total stays at 5 + 40 = 45. A reset empties the level's own meter and score but takes
  // nothing from the overall count, so levels opened by that count stay open.
  EXPECT_EQ(st[3]["progress"]["puzzlesCompleted"], 45);
  EXPECT_TRUE(hasText(st[3], "LEVEL 2"));
}

// The completed flag alone does not bring up the reset question: the level must also have all
// forty solved. With 12 solved, play goes on at puzzle 12 + 1 = 13.
TEST(LevelMenu, CompletedLevelWithFewerThanFortySolvedOpensStraightIntoPlay) {
  LevelMenuRun game({{"level01PuzzlesCompleted", 12.0}, {"level01IsCompleted", true}});
  Events ev = game.open({tap("row:1"), cmd("state")});
  const auto after = states(ev).at(1);
  EXPECT_TRUE(after["alert"].is_null());
  EXPECT_EQ(after["progress"]["levelNumber"], 1);
  EXPECT_EQ(after["progress"]["puzzleNumber"], 13);
}

TEST(LevelMenu, AMoveOfMoreThanFiveUnitsHandsTheTouchToTheList) {
  struct Case { double dx, dy; bool acts; };
  // The limit of 5 is inclusive and holds for each axis by itself. A move of (-5, 5) is about 7.07
  // units long and still acts as a tap, while 5.5 along one axis does not.
  const Case cases[] = {{5, 0, true}, {0, 5, true}, {-5, 5, true}, {5.5, 0, false}, {0, 5.5, false}, {0, -5.5, false}};
  // The point is the row's centre: rowTop(2) = 152, and 53 further down is 205.
  const double x = 160, y = 205;  // row 2, locked: acting shows its alert
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    LevelMenuRun game({});
    Events ev = game.open({touch("began", x, y), touch("moved", x + c.dx, y + c.dy), touch("ended", x + c.dx, y + c.dy),
                           cmd("state")});
    EXPECT_EQ(!states(ev)[1]["alert"].is_null(), c.acts);
    // A touch handed to the list must not even click, so the sound is checked along with the
    // alert.
    EXPECT_EQ(named(between(ev, 0), "sound").size(), c.acts ? 1u : 0u);
  }
}

TEST(LevelRows, MeterWidthNeverReachesZero) {
  struct Case { int solved; double width; };
  // The width is solved * 103 / 40, held between 0.5 and 103: 20 solved gives 51.5 and 1 gives
  // 2.575. Zero and negative counts both stop at 0.5, and 41 stops at the full width.
  const Case cases[] = {{0, 0.5}, {-3, 0.5}, {1, 103.0 / 40}, {20, 51.5}, {39, 39 * 103.0 / 40}, {40, 103}, {41, 103}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(meterWidth(c.solved), c.width) << c.solved;
}

TEST(LevelRows, ListMaskFollowsTheAspectRuleAndLeavesTheHeaderOut) {
  struct Case { double w, h, xScale, yScale, bottom; };
  // A taller screen stretches the mask downwards: 570 / 480 = 1.1875. A wider one narrows it
  // instead: 480 / 360 / 1.5 is about 0.889, for a width of about 284.4 units.
  const Case cases[] = {{320, 480, 1, 1, 480}, {320, 570, 1, 570.0 / 480, 570}, {360, 480, 480.0 / 360 / 1.5, 1, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    Mask m = LevelMenuScene::listMask(c.w, c.h);
    EXPECT_EQ(m.image, "images/level_scrollmask.png");
    EXPECT_DOUBLE_EQ(m.xScale, c.xScale);
    EXPECT_DOUBLE_EQ(m.yScale, c.yScale);
    Rect r = m.localRect();
    // The top edge is the same in every case. The vertical scale may only move the bottom, or the
    // list's window would run into the header.
    EXPECT_DOUBLE_EQ(r.top, LevelMenuScene::headerBandBottom);
    EXPECT_NEAR(r.bottom, c.bottom, 1e-9);
    EXPECT_NEAR(r.width(), 320 * c.xScale, 1e-9);
  }
}

}  // namespace
}  // namespace lm::menus
