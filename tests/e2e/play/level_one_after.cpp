// What the first level leaves behind: the level menu, the saved progress, the analytics and the
// leaderboard per store target, and the reminders of a trip to the background.
#include "level_one_play.h"

#include "play_moves.h"

namespace lm::play {

// The first checks use the state that continueToNext() left in st_ after puzzle 40, so this step
// must come straight after the last puzzle.
void LevelOnePlay::levelMenuAfterTheLevel() {
  json& st = st_;
  // The level menu after the fortieth: level 2 open, level 1 full, level 3 still locked.
  EXPECT_TRUE(hasText(st, "LEVEL 1"));
  EXPECT_TRUE(hasText(st, "LEVEL 2"));
  EXPECT_TRUE(hasText(st, "40/40"));
  EXPECT_TRUE(hasText(st, "0/40"));
  EXPECT_TRUE(hasText(st, "LEVEL 3"));  // its row says which level it is, locked as it is
  // 60 correct is 20 beyond the 40 just solved, the same 20 the background reminders name.
  // hasText() compares whole texts, so the double and trailing spaces count.
  EXPECT_TRUE(hasText(st, "GET 60 CORRECT  OR  500  "));
  EXPECT_FALSE(findControl(st, "row:2").is_null());
  st = tap("row:1");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["title"], "Level Already Completed");
  // Button 2 must close the alert without opening the finished level again.
  st = alertButton(2);
  EXPECT_EQ(st.at("scene"), "levelmenu");
}

void LevelOnePlay::savedProgress() {
  json& st = st_;
  int& coins = coins_;
  int& totalTime = totalTime_;
  // Saved progress against the rules.
  const json& store = st["store"];
  // The spending is Remove on puzzle 4, Reveal on 5 and Solve on 6; Reorder is free. 500 + 400 -
  // 250 = 650, which the tally kept move by move must also reach.
  EXPECT_EQ(st["progress"]["coins"], 500 + 40 * 10 - 50 - 50 - 150);
  EXPECT_EQ(st["progress"]["coins"], coins);
  EXPECT_EQ(st["progress"]["puzzlesCompleted"], 40);
  // The two missing points are the wrong answers of puzzles 2 and 7: 4000 - 2 = 3998.
  EXPECT_EQ(st["progress"]["score"], 40 * 100 - 2);
  EXPECT_EQ(store["level01Score"], 40 * 100 - 2);
  EXPECT_EQ(store["level01PuzzlesCompleted"], 40);
  EXPECT_EQ(store["level01IsCompleted"], true);
  EXPECT_EQ(store["level02PuzzlesCompleted"], 0);
  EXPECT_EQ(store["level02IsUnlocked"], false) << "a level opened by the count stores nothing";
  EXPECT_EQ(store["numWins"], 40);
  // One hint each in puzzles 3, 4, 5 and 6; the refused Reveal of puzzle 7 does not count.
  EXPECT_EQ(store["hintsUsed"], 4);
  EXPECT_EQ(store["showedContinue"], 1);
  // Kept in totalTime_ because analyticsPerStore() derives the level's minutes from it, so this
  // step has to run first.
  totalTime = store["totalTime"].get<int>();
  // Puzzle 1 alone waits 95 seconds before its answer. The upper bound leaves less than one extra
  // second per puzzle.
  EXPECT_GE(totalTime, 95);
  EXPECT_LT(totalTime, 95 + 40);
}

// Searches the whole event log from mark 0, so it needs all forty puzzles played and totalTime_
// already read by savedProgress().
void LevelOnePlay::analyticsPerStore() {
  const StoreCase& sc = GetParam();
  std::vector<int>& hintsPerPuzzle = hintsPerPuzzle_;
  int& totalTime = totalTime_;
  // Analytics, per store target.
  auto inits = game_->since(0, "analytics-init");
  auto analytics = game_->since(0, "analytics");
  // The key lookup is made only for stores that start the service, as kSettings has no analytics
  // key for the others.
  if (sc.analyticsStarted) {
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0]["key"], kSettings["analyticsKey"][sc.store]);
  } else {
    EXPECT_TRUE(inits.empty()) << "the service is not started on " << sc.store;
  }
  if (sc.analyticsSilent) {
    EXPECT_TRUE(analytics.empty()) << "windows sends nothing";
  }
  if (sc.analyticsStarted) {
    auto completed = analyticsNamed(analytics, "puzzleCompleted");
    // Fatal on purpose: the loop below indexes hintsPerPuzzle_, which holds one entry per solved
    // puzzle.
    ASSERT_EQ(completed.size(), 40u);
    EXPECT_EQ(completed[0]["params"]["totalTimeSeconds"], 9) << "95 s give 9 tens";
    for (size_t i = 0; i < completed.size(); ++i)
      EXPECT_EQ(completed[i]["params"]["hintsUsed"], hintsPerPuzzle[i]) << "puzzle " << i + 1;
    for (size_t i = 0; i < analytics.size(); ++i) {
      if (analytics[i]["name"] == "levelCompleted01") {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(analytics[i - 1]["name"], "puzzleCompleted") << "the level follows its last puzzle";
      }
    }
    auto level = analyticsNamed(analytics, "levelCompleted01");
    ASSERT_EQ(level.size(), 1u);
    // Whole minutes: a total of 95 to 119 seconds gives 1, and 120 to 134 gives 2.
    EXPECT_EQ(level[0]["params"]["totalTimeMinutes"], totalTime / 60);
    for (const char* hint : {"reorder", "remove", "reveal", "solve"}) {
      auto h = analyticsNamed(analytics, hint);
      // Exactly one of each, so neither the cancelled Remove of puzzle 4 nor the refused Reveal of
      // puzzle 7 may have sent an event.
      ASSERT_EQ(h.size(), 1u) << hint;
      EXPECT_TRUE(h[0]["params"].empty()) << hint;
    }
    auto review = analyticsNamed(analytics, "reviewClicked");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(review[0]["params"]["numWins"], 20);
    EXPECT_TRUE(analyticsNamed(analytics, "LEVEL_UNLOCKED").empty()) << "level 2 opened by the count";
    // 40 puzzles, 1 level, 4 hints and 1 review make 46; an event of another name would break the
    // sum.
    EXPECT_EQ(analytics.size(), 40u + 1 + 4 + 1);
  }
}

void LevelOnePlay::leaderboardSubmits() {
  const StoreCase& sc = GetParam();
  // The leaderboard: apple only, the running total after every solve.
  std::vector<json> submits;
  for (const auto& e : game_->since(0, "leaderboard"))
    if (e.value("action", "") == "submit") submits.push_back(e);
  if (sc.leaderboard) {
    ASSERT_EQ(submits.size(), 40u);
    EXPECT_EQ(submits.back()["score"], 40 * 100 - 2);
    EXPECT_EQ(submits.front()["score"], 100);
    EXPECT_EQ(submits.back()["category"], kSettings["leaderboardCategory"]);
  } else {
    // Stricter than having no submits: an event with another action fails here too.
    EXPECT_TRUE(game_->since(0, "leaderboard").empty());
  }
}

void LevelOnePlay::toTheBackgroundAndBack() {
  json& st = st_;
  // To the background and back: p = 40 gives N = 20 for level 3.
  size_t before = game_->mark();
  game_->send({{"cmd", "suspend"}});
  st = game_->state();
  auto notes = game_->since(before, "notification");
  ASSERT_EQ(notes.size(), 3u);
  const int delays[] = {259200, 604800, 1209600};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[i]["action"], "schedule");
    EXPECT_EQ(notes[i]["delay"], delays[i]);
    EXPECT_EQ(notes[i]["text"], "Complete 20 more puzzles to unlock the next level!");
    EXPECT_EQ(notes[i]["sound"], "sounds/right.wav");
  }
  // A new mark keeps the three scheduled reminders out of the check on the return.
  before = game_->mark();
  game_->send({{"cmd", "resume"}});
  st = game_->state();
  notes = game_->since(before, "notification");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["action"], "cancelAll");
  // The first launch counted 1, so coming back to the front counts as another opening.
  EXPECT_EQ(st["store"]["numOpens"], 2);
}

}  // namespace lm::play
