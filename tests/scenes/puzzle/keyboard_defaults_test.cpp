// Safe keyboard defaults: Enter never presses a button that spends coins or throws progress away,
// presses Play on the main menu before any Tab, the first Tab on the level menu lands on the
// first row, and the focus ring does not stay on a tile once the puzzle is solved.
#include <gtest/gtest.h>

#include "platform/engine/input/focus.h"
#include "scene_rig.h"

namespace lm {
namespace {

std::string focusedId(SceneRig& rig) {
  const DisplayObject* f = rig.engine->focus.focused();
  return f ? f->id : "";
}

struct SafeDefault {
  const char* name;
  std::map<std::string, nlohmann::json> saved;
  std::function<void(SceneRig&)> ask;  // brings the alert up
  const char* spending;                 // the button Enter must not press
  std::function<void(SceneRig&)> check;  // nothing was spent or lost
};

class EnterOnAnAlert : public ::testing::TestWithParam<SafeDefault> {};

TEST_P(EnterOnAnAlert, PressesTheHarmlessButton) {
  const SafeDefault& c = GetParam();
  RigOptions o;
  o.saved = c.saved;
  SceneRig rig(o);
  c.ask(rig);
  ASSERT_NE(rig.alert(), nullptr);
  const int spending = static_cast<int>(
      std::find(rig.alert()->buttons.begin(), rig.alert()->buttons.end(), c.spending) - rig.alert()->buttons.begin()) + 1;
  EXPECT_NE(rig.engine->alerts.focusedButton(), spending);
  rig.key("enter");
  EXPECT_EQ(rig.alert(), nullptr);
  c.check(rig);
}

void tapTile(SceneRig& rig) {
  rig.spell(rig.board()["answer"].get<std::string>().substr(0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Alerts, EnterOnAnAlert,
    ::testing::Values(
        SafeDefault{"LevelLocked", {}, [](SceneRig& r) { r.tap("play"); r.tap("row:2"); }, "Use Coins",
                    [](SceneRig& r) {
                      EXPECT_EQ(r.progress()["coins"], 500);
                      EXPECT_EQ(r.saved()["level02IsUnlocked"], false);
                    }},
        SafeDefault{"BackFromAPuzzle", {}, [](SceneRig& r) { r.playLevel(1); tapTile(r); r.tap("back"); }, "Yes, Go back",
                    [](SceneRig& r) {
                      EXPECT_EQ(r.scene(), "gameplay");
                      EXPECT_NE(r.board()["slots"][0], 0);
                    }},
        SafeDefault{"RemoveALetter", {}, [](SceneRig& r) { r.playLevel(1); r.tap("remove"); }, "OK",
                    [](SceneRig& r) { EXPECT_EQ(r.progress()["coins"], 500); }},
        SafeDefault{"RevealALetter", {}, [](SceneRig& r) { r.playLevel(1); r.tap("reveal"); }, "OK",
                    [](SceneRig& r) { EXPECT_EQ(r.progress()["coins"], 500); }},
        SafeDefault{"SolveThePuzzle", {}, [](SceneRig& r) { r.playLevel(1); r.tap("solve"); }, "OK",
                    [](SceneRig& r) {
                      EXPECT_EQ(r.progress()["coins"], 500);
                      EXPECT_FALSE(r.board()["solved"].get<bool>());
                    }},
        SafeDefault{"ResetACompletedLevel",
                    {{"level01PuzzlesCompleted", 40}, {"level01IsCompleted", true}, {"level01Score", 3900}},
                    [](SceneRig& r) { r.tap("play"); r.tap("row:1"); }, "Reset Level",
                    [](SceneRig& r) { EXPECT_EQ(r.saved()["level01PuzzlesCompleted"], 40); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardDefaults, EnterOnTheMainMenuPlaysWithoutATab) {
  SceneRig rig;
  if (rig.alert()) rig.run({{"cmd", "alert"}, {"dismiss", true}});
  ASSERT_EQ(rig.scene(), "mainmenu");
  rig.mark();
  rig.key("enter");
  EXPECT_EQ(rig.scene(), "levelmenu");
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"click"});
}

TEST(KeyboardDefaults, TheFirstTabOnTheLevelMenuLandsOnTheFirstRow) {
  struct Case {
    const char* name;
    std::vector<std::string> toTheMenu;  // keys that bring the player to the level menu
  };
  for (const Case& c : {Case{"after Enter", {"enter"}}, Case{"after Tab and Enter", {"tab", "enter"}}}) {
    SCOPED_TRACE(c.name);
    RigOptions o;
    o.saved = {{"level01PuzzlesCompleted", 35}, {"level07IsUnlocked", true}};  // the list scrolls to row 7
    SceneRig rig(o);
    if (rig.alert()) rig.run({{"cmd", "alert"}, {"dismiss", true}});
    for (const std::string& k : c.toTheMenu) rig.key(k);
    ASSERT_EQ(rig.scene(), "levelmenu");
    rig.wait(600);
    rig.key("tab");
    EXPECT_EQ(focusedId(rig), "row:1");
    rig.key("enter");
    EXPECT_EQ(rig.scene(), "gameplay");
    EXPECT_EQ(rig.progress()["levelNumber"], 1);
  }
}

TEST(KeyboardDefaults, TheRingLeavesATileThatWentIntoTheRowOnceThePuzzleIsSolved) {
  SceneRig rig;
  rig.playLevel(1);
  const std::string answer = rig.board()["answer"];
  // Tab to the tile that carries the first letter, and Enter it into the row.
  int first = 0;
  for (int t = 1; t <= 12 && !first; ++t)
    if (rig.board()["tileLetters"][t - 1] == answer.substr(0, 1)) first = t;
  for (int i = 0; i < 12 && focusedId(rig) != "tile:" + std::to_string(first); ++i) rig.key("right");
  ASSERT_EQ(focusedId(rig), "tile:" + std::to_string(first));
  rig.key("enter");
  ASSERT_EQ(rig.board()["tiles"][first - 1]["answerPosition"], 1);
  EXPECT_EQ(focusedId(rig), "tile:" + std::to_string(first));  // while playing the ring follows its tile
  for (std::size_t i = 1; i < answer.size(); ++i) rig.key(answer.substr(i, 1));
  ASSERT_TRUE(rig.board()["solved"].get<bool>());
  rig.wait(20);
  EXPECT_EQ(focusedId(rig).rfind("tile:", 0), std::string::npos) << "the ring stayed on " << focusedId(rig);
  EXPECT_FALSE(rig.engine->focus.ringShown());
  rig.key("enter");  // and Enter still goes on
  EXPECT_EQ(rig.board()["solved"], false);
}

}  // namespace
}  // namespace lm
