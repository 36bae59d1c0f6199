// A solved puzzle through the scene: the overlay, the prize 750 ms later, saving and counting,
// the level-unlock banner, the first-win hint, the prompts, going on and the clean-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_rig.h"

namespace lm {
namespace {

bool hasText(SceneRig& rig, const std::string& text) { return findText(texts(rig), text) != nullptr; }
int coins(SceneRig& rig) { return rig.progress()["coins"]; }
// The coin counter at the top right, as the player reads it.
std::string counter(SceneRig& rig) {
  for (const auto& t : texts(rig))
    if (t["charset"] == "CubanoWhite20" && t["y"] == 22) return t["text"].get<std::string>();
  return "";
}

TEST(PuzzleWin, TheWholeSequenceInItsOrder) {
  SceneRig rig;
  rig.playLevel(1);
  rig.mark();
  rig.solveByTaps();
  auto b = rig.board();
  ASSERT_TRUE(b["solved"].get<bool>());
  EXPECT_EQ(b["wrongBar"], 0);
  // Saved, counted and logged at once; the prize is saved with the solve.
  EXPECT_EQ(rig.saved()["level01PuzzlesCompleted"], 1);
  EXPECT_EQ(rig.saved()["coins"], 510);
  EXPECT_EQ(rig.saved()["level01Score"], 100);
  EXPECT_EQ(rig.saved()["numWins"], 1);
  EXPECT_EQ(rig.saved()["showedContinue"], 1);
  EXPECT_EQ(rig.progress()["puzzlesCompleted"], 1);
  auto logged = rig.since("analytics");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["name"], "puzzleCompleted");
  EXPECT_EQ(logged[0]["params"], (nlohmann::json{{"hintsUsed", 0}, {"totalTimeSeconds", 0}}));
  // The overlay fades in over 100 ms, then the stars come with the right sound.
  rig.mark();
  rig.wait(120);
  EXPECT_EQ(rig.sounds().back(), "right");
  // The overlay's texts, relative to the answer row at 276.
  auto shown = texts(rig);
  const nlohmann::json* score = findText(shown, "SCORE: 100");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ((*score)["charset"], "CubanoWhiteMid");
  EXPECT_DOUBLE_EQ((*score)["y"].get<double>(), 276 + 50);
  const nlohmann::json* hint = findText(shown, "TOUCH ANYWHERE TO CONTINUE");
  ASSERT_NE(hint, nullptr);
  EXPECT_DOUBLE_EQ((*hint)["y"].get<double>(), 480 - 20);
  int praises = 0;
  for (const char* p : {"CORRECT!", "GREAT JOB!", "FANTASTIC!", "YEAH!", "AWESOME!", "NICE ONE!", "EXCELLENT!",
                        "SUPERB!", "WOOHOO!"})
    praises += findText(shown, p) != nullptr;
  EXPECT_EQ(praises, 1);
  EXPECT_EQ(findText(shown, "+10   "), nullptr);  // the prize line waits for its timer

  // The prize shown at 750 ms: the counter counts it in then.
  EXPECT_EQ(counter(rig), "500");
  rig.wait(700);
  EXPECT_EQ(rig.sounds().back(), "coins");
  EXPECT_EQ(coins(rig), 510);
  EXPECT_TRUE(hasText(rig, "+10   "));
  EXPECT_EQ(counter(rig), "510");
  // The answer row stays bright above the overlay; the other tiles went beneath the backdrop.
  for (const auto& t : rig.tiles()) EXPECT_EQ(t["opacity"], 1);
  rig.mark();
  rig.tap("continue");
  EXPECT_EQ(rig.sounds().front(), "clack");
  EXPECT_EQ(rig.progress()["puzzleNumber"], 2);
  EXPECT_FALSE(rig.board()["solved"].get<bool>());
  EXPECT_EQ(rig.board()["hintsThisPuzzle"], 0);
}

TEST(PuzzleWin, TilesNoLongerRespondOnceSolved) {
  SceneRig rig;
  rig.playLevel(1);
  rig.solveByTaps();
  rig.mark();
  rig.tap("tile:1");  // covered by the touch-anywhere layer
  EXPECT_FALSE(rig.errors().empty());
  rig.run({{"cmd", "tap"}, {"x", 160}, {"y", 0.575 * 480}});  // over the solved word
  EXPECT_EQ(rig.sounds(), std::vector<std::string>{"clack"});
  EXPECT_EQ(rig.progress()["puzzleNumber"], 2);
}

TEST(PuzzleWin, TheContinueHintShowsOnTheFirstWinOnly) {
  SceneRig rig;
  rig.playLevel(1);
  rig.solveByTaps();
  rig.wait(120);
  EXPECT_TRUE(hasText(rig, "TOUCH ANYWHERE TO CONTINUE"));
  rig.tap("continue");
  rig.solveByTaps();
  rig.wait(120);
  EXPECT_TRUE(rig.board()["solved"].get<bool>());
  EXPECT_FALSE(hasText(rig, "TOUCH ANYWHERE TO CONTINUE"));
}

// A window or a page of another shape than the game leaves bands beside it (on a tall phone,
// above and below): a touch there is a touch anywhere too.
TEST(PuzzleWin, ATouchInTheBandsBesideTheGameGoesOn) {
  SceneRig rig;
  rig.playLevel(1);
  const Point bands[] = {{160, -30}, {160, 520}, {-40, 240}, {360, 470}};
  int puzzle = rig.progress()["puzzleNumber"];
  for (Point p : bands) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    rig.solveByTaps();
    rig.wait(1200);
    rig.run({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
    EXPECT_EQ(rig.scene(), "gameplay");
    EXPECT_FALSE(rig.board()["solved"].get<bool>());
    EXPECT_EQ(rig.progress()["puzzleNumber"], ++puzzle);
  }
  EXPECT_TRUE(rig.errors().empty());
}

TEST(PuzzleWin, GoingOnBeforeThePrizeStillPaysItIntoTheNextPuzzle) {
  SceneRig rig;
  rig.playLevel(1);
  rig.solveByTaps();
  rig.tap("continue");  // before the fade, the stars and the prize
  ASSERT_EQ(rig.scene(), "gameplay");
  EXPECT_EQ(coins(rig), 510);
  EXPECT_EQ(counter(rig), "510");  // the new puzzle's counter, built after the save
  rig.wait(1000);
  EXPECT_EQ(coins(rig), 510);
  EXPECT_EQ(counter(rig), "510");
  EXPECT_FALSE(rig.board()["solved"].get<bool>());
  // Leaving for the level menu with the timer pending is as harmless.
  rig.solveByTaps();
  rig.tap("continue");
  rig.tap("back");
  EXPECT_EQ(rig.scene(), "levelmenu");
  rig.wait(1000);
  EXPECT_EQ(coins(rig), 520);
  EXPECT_TRUE(rig.errors().empty());
}

// A touch held on one of the puzzle's controls while the last letter is typed, released after
// the win: the solved puzzle has nothing to go back from or to hint at, so the release does
// nothing at all (no confirmation, no sound) and a touch anywhere still goes on.
TEST(PuzzleWin, ATouchHeldOnAControlThroughTheWinDoesNothingWhenReleased) {
  for (const char* target : {"back", "reveal"}) {
    SCOPED_TRACE(target);
    SceneRig rig;
    rig.playLevel(1);
    rig.run({{"cmd", "state"}});
    nlohmann::json at;
    for (const auto& c : rig.sink.events.back()["controls"])
      if (c["target"] == target) at = c;
    ASSERT_FALSE(at.is_null());
    // The centre: the reported corner falls outside the control once it shrinks under the finger.
    const double x = at["x"].get<double>() + at["width"].get<double>() / 2;
    const double y = at["y"].get<double>() + at["height"].get<double>() / 2;
    rig.run({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
    for (char letter : rig.board()["answer"].get<std::string>()) rig.key(std::string(1, letter));
    ASSERT_TRUE(rig.board()["solved"].get<bool>());
    rig.mark();
    rig.run({{"cmd", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y}});
    rig.wait(50);
    EXPECT_EQ(rig.alert(), nullptr);
    EXPECT_TRUE(rig.sounds().empty());
    EXPECT_EQ(rig.scene(), "gameplay");
    EXPECT_EQ(rig.saved()["coins"], 510) << "the win's prize and nothing spent";
    rig.tap("continue");
    EXPECT_EQ(rig.progress()["puzzleNumber"], 2);
  }
}

// The right sound comes when the overlay has faded in, whatever the player did meanwhile.
TEST(PuzzleWin, TheRightSoundPlaysWhateverThePlayerDoesNext) {
  const struct {
    const char* name;
    RigOptions options;
    nlohmann::json move;
    const char* scene;
  } cases[] = {
      {"going on", {}, {{"cmd", "tap"}, {"target", "continue"}}, "gameplay"},
      {"going on by key", {}, {{"cmd", "key"}, {"name", "enter"}}, "gameplay"},
      {"going on from the fortieth", {.saved = {{"level01PuzzlesCompleted", 39}}},
       {{"cmd", "tap"}, {"target", "continue"}}, "levelmenu"},
      {"the device's back key", {.store = "google", .saved = {}}, {{"cmd", "key"}, {"name", "back"}}, "mainmenu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRig rig(c.options);
    rig.playLevel(1);
    rig.solveByTaps();
    rig.mark();
    rig.run(c.move);  // within the 100 ms fade
    EXPECT_EQ(rig.scene(), c.scene);
    rig.wait(200);
    auto heard = rig.sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "right"), 1);
  }
}

// The player who goes on from the fortieth puzzle before the prize line shows finds the prize in
// the level menu's counter, as it is saved, and the prize line's moment later changes nothing.
TEST(PuzzleWin, TheLevelMenuShowsThePrizeSavedWithTheSolve) {
  SceneRig rig(RigOptions{.saved = {{"level01PuzzlesCompleted", 39}}});
  rig.playLevel(1);
  rig.solveByTaps();
  rig.tap("continue");
  ASSERT_EQ(rig.scene(), "levelmenu");
  EXPECT_EQ(rig.saved()["coins"], 510);
  EXPECT_EQ(counter(rig), "510");
  rig.wait(1000);
  EXPECT_EQ(rig.saved()["coins"], 510);
  EXPECT_EQ(counter(rig), "510");
}


struct BannerCase {
  const char* name;
  std::map<std::string, nlohmann::json> saved;
  const char* banner;  // nullptr: none
};

class UnlockBanner : public ::testing::TestWithParam<BannerCase> {};

TEST_P(UnlockBanner, AnnouncesTheLevelTheNewTotalOpens) {
  SceneRig rig(RigOptions{.saved = GetParam().saved});
  rig.playLevel(1);
  rig.solveByTaps();
  ASSERT_TRUE(rig.board()["solved"].get<bool>());
  rig.wait(350);  // slid down: its text one unit above the image's centre at 25
  const char* banner = GetParam().banner;
  auto shown = texts(rig);
  if (!banner) {
    for (const auto& t : shown) EXPECT_EQ(t["text"].get<std::string>().find("UNLOCKED"), std::string::npos);
    return;
  }
  const nlohmann::json* t = findText(shown, banner);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ((*t)["charset"], "CubanoWhiteLevel");
  EXPECT_NEAR((*t)["y"].get<double>(), 24, 0.01);
  EXPECT_DOUBLE_EQ((*t)["x"].get<double>(), 160);
  rig.wait(1500 + 600);
  auto later = texts(rig);
  t = findText(later, banner);
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR((*t)["y"].get<double>(), -26, 0.01);  // back above the screen
}

INSTANTIATE_TEST_SUITE_P(
    Totals, UnlockBanner,
    ::testing::Values(BannerCase{"Thirtieth", {{"level01PuzzlesCompleted", 29}}, "LEVEL 2 UNLOCKED!"},
                      BannerCase{"BoughtAlready", {{"level01PuzzlesCompleted", 29}, {"level02IsUnlocked", true}}, nullptr},
                      BannerCase{"TwentyNinth", {{"level01PuzzlesCompleted", 28}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleWin, TheFortiethCompletesTheLevelAndLeadsToTheLevelMenu) {
  SceneRig rig(RigOptions{.saved = {{"level01PuzzlesCompleted", 39}}});
  rig.playLevel(1);
  ASSERT_EQ(rig.progress()["puzzleNumber"], 40);
  rig.mark();
  rig.solveByTaps();
  auto logged = rig.since("analytics");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0]["name"], "puzzleCompleted");
  EXPECT_EQ(logged[1]["name"], "levelCompleted01");
  EXPECT_EQ(logged[1]["params"], (nlohmann::json{{"totalTimeMinutes", 0}}));
  EXPECT_EQ(rig.saved()["level01IsCompleted"], true);
  rig.wait(800);
  EXPECT_EQ(coins(rig), 510);  // completion was read before the save
  rig.tap("continue");
  EXPECT_EQ(rig.scene(), "levelmenu");
}

TEST(PuzzleWin, ACompletedLevelPaysNoPrize) {
  SceneRig rig(RigOptions{.saved = {{"level01IsCompleted", true}}});
  rig.playLevel(1);
  rig.mark();
  rig.solveByTaps();
  rig.wait(1000);
  EXPECT_EQ(coins(rig), 500);
  EXPECT_FALSE(hasText(rig, "+10   "));
  auto logged = rig.since("analytics");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["name"], "puzzleCompleted");
}

TEST(PuzzleWin, TimeOnThePuzzleIsCountedInTensOfSeconds) {
  SceneRig rig;
  rig.playLevel(1);
  rig.wait(95000);
  rig.mark();
  rig.solveByTaps();
  EXPECT_EQ(rig.since("analytics")[0]["params"]["totalTimeSeconds"], 9);
  EXPECT_EQ(rig.saved()["totalTime"], 95);
}

}  // namespace
}  // namespace lm
