// A player's way through the first level: the launch, then each puzzle from its board to its win,
// the prompt after it and on to the next.
#include "level_one_play.h"

#include "play_moves.h"

namespace lm::play {

// The welcome alert's only button leads to the help, not to the menu, so the way back to the main
// menu goes through the help scene first.
void LevelOnePlay::firstLaunch() {
  json& st = st_;
  // First launch: the welcome alert over the main menu, then help and back.
  st = game_->state();
  ASSERT_EQ(st.at("scene"), "mainmenu");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["title"], "Welcome!");
  EXPECT_EQ(st["alert"]["message"], "Please check out the instructions before you start playing.");
  EXPECT_EQ(st["alert"]["buttons"], json::array({"Continue"}));
  EXPECT_EQ(st["progress"]["coins"], 500);

  size_t mark = game_->mark();
  st = alertButton(1);
  EXPECT_EQ(st.at("scene"), "help");
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
  // Help takes two touches to leave: after the first the scene is still help, and the second
  // returns to the main menu. Both are sent by position, as no control is named for them.
  game_->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  st = game_->state();
  EXPECT_EQ(st.at("scene"), "help");
  game_->send({{"cmd", "tap"}, {"x", 160}, {"y", 240}});
  st = game_->state();
  ASSERT_EQ(st.at("scene"), "mainmenu");
  EXPECT_TRUE(st.at("alert").is_null()) << "the welcome shows once";
  EXPECT_EQ(st["store"]["showedTutorial"], true);
  EXPECT_EQ(st["store"]["numOpens"], 1);
}

// Only for a store case with soundOffSpell. From here to puzzle 6 sound_ is false, and the steps
// in between skip or reverse their sound checks.
void LevelOnePlay::switchSoundOff() {
  json& st = st_;
  bool& sound = sound_;
  std::size_t& soundOffMark = soundOffMark_;
  std::size_t mark = game_->mark();
  st = tap("sound");
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"}) << "the click is heard as the sound goes off";
  auto volumes = game_->since(mark, "volume");
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.back()["value"], 0);
  EXPECT_EQ(st["store"]["sound"], false);
  sound = false;
  // Set after the state has been read, so the click of the switch itself lies before the mark and
  // is not taken for a sound played while off.
  soundOffMark = game_->mark();
}

void LevelOnePlay::openLevelOne() {
  json& st = st_;
  st = tap("play");
  ASSERT_EQ(st.at("scene"), "levelmenu");
  st = tap("row:1");
  ASSERT_EQ(st.at("scene"), "gameplay");
}

// The steps share st_ and the tallies, so their order is fixed: the board is read first, then come
// the puzzle's own moves, the solve, the win, the prompt on top of it, and the touch that moves
// on.
void LevelOnePlay::playPuzzle(int number) {
  PuzzleRun run{number, nullptr};
  ASSERT_NO_FATAL_FAILURE(startPuzzle(run));
  // Puzzles 1 to 5 are thus played in silence. It follows startPuzzle() because it compares the
  // reopened board with the one read there.
  if (GetParam().soundOffSpell && number == 6) {
    ASSERT_NO_FATAL_FAILURE(switchSoundBackOn(run));
  }
  // Puzzle 6 has a special move too, the bought solution, but that one replaces the answer and so
  // lives in solve().
  switch (number) {  // the puzzles played with moves of their own before the answer
    case 1: ASSERT_NO_FATAL_FAILURE(tapAllButTheLastLetter(run)); break;
    case 2:
    case 7: ASSERT_NO_FATAL_FAILURE(answerWrongThenSendATileHome(run)); break;
    case 3: ASSERT_NO_FATAL_FAILURE(reorder(run)); break;
    case 4: ASSERT_NO_FATAL_FAILURE(removeALetter(run)); break;
    case 5: ASSERT_NO_FATAL_FAILURE(revealALetter(run)); break;
    case 8: ASSERT_NO_FATAL_FAILURE(leaveWithALetterPlaced(run)); break;
    default: break;
  }
  ASSERT_NO_FATAL_FAILURE(solve(run));
  ASSERT_NO_FATAL_FAILURE(win(run));
  ASSERT_NO_FATAL_FAILURE(answerPrompt(run));
  ASSERT_NO_FATAL_FAILURE(continueToNext(run));
}

void LevelOnePlay::startPuzzle(PuzzleRun& run) {
  const int p = run.number;
  json& st = st_;
  json& board = run.board;
  st = game_->state();
  ASSERT_EQ(st.at("scene"), "gameplay");
  ASSERT_FALSE(st.at("board").is_null());
  ASSERT_EQ(st["progress"]["puzzleNumber"], p);
  // A copy, because each later move overwrites st_ while the steps still need the board as it was
  // first dealt.
  board = st["board"];
  EXPECT_EQ(board["score"], 100);
  EXPECT_EQ(board["hintsThisPuzzle"], 0);
  // The tile searches in play_moves.cpp run from 1 to 12 and rely on this size.
  EXPECT_EQ(board["tileLetters"].size(), 12u);
}

// Leaving works without a question only because no letter of puzzle 6 has been placed yet.
void LevelOnePlay::switchSoundBackOn(PuzzleRun& run) {
  json& st = st_;
  json& board = run.board;
  bool& sound = sound_;
  std::size_t& soundOffMark = soundOffMark_;
  // Sound back on: out through both back arrows to the main menu, toggle, and in again.
  EXPECT_TRUE(soundsSince(soundOffMark).empty()) << "sounds played while the switch was off";
  st = tap("back");
  ASSERT_EQ(st.at("scene"), "levelmenu") << "no letter placed: the back arrow leaves at once";
  st = tap("back");
  ASSERT_EQ(st.at("scene"), "mainmenu");
  EXPECT_TRUE(st.at("alert").is_null()) << "the welcome belongs to the first visit";
  EXPECT_TRUE(findControl(st, "freecoins").is_null()) << "no video is ready";
  std::size_t mark = game_->mark();
  // The click is silent here but heard in switchSoundOff(): the setting in force before the tap
  // decides.
  st = tap("sound");
  EXPECT_TRUE(soundsSince(mark).empty()) << "the click is not heard as the sound comes on";
  auto volumes = game_->since(mark, "volume");
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.back()["value"], 1);
  EXPECT_EQ(st["store"]["sound"], true);
  sound = true;
  // From this mark on the sound must really be back, which the click of the play button shows.
  mark = game_->mark();
  st = tap("play");
  EXPECT_TRUE(playsSound(mark, "click"));
  st = tap("row:1");
  ASSERT_EQ(st.at("scene"), "gameplay");
  ASSERT_EQ(st["progress"]["puzzleNumber"], 6);
  EXPECT_EQ(st["board"]["tileLetters"], board["tileLetters"]) << "the same puzzle shows the same tiles";
  board = st["board"];
}

// Finishes the puzzle from whatever the earlier moves left on the board, then books its hints. The
// win is checked separately, on the state left in st_.
void LevelOnePlay::solve(PuzzleRun& run) {
  const int p = run.number;
  json& st = st_;
  int& coins = coins_;
  int& hints = hints_;
  std::vector<int>& hintsPerPuzzle = hintsPerPuzzle_;
  int& puzzleHints = run.hints;
  std::size_t& mark = run.solveMark;
  // Taken before the solving move so that win() can find the sounds of the win after it.
  mark = game_->mark();
  if (p == 6) {
    st = tap("solve");
    ASSERT_FALSE(st.at("alert").is_null());
    EXPECT_EQ(st["alert"]["message"], "Solve the puzzle? (150 coins)");
    EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
    st = alertButton(1);
    // The 150 coins leave the tally now; the prize of 10 is added only in win(), after the wait.
    coins -= 150;
    puzzleHints = 1;
  } else {
    // Reads the board anew and fills only empty slots, so letters already placed or revealed stay
    // where they are.
    st = solveByTaps(*game_);
  }
  hints += puzzleHints;
  // One entry per puzzle, also when it is 0, so that entry p - 1 belongs to puzzle p when the
  // analytics are compared.
  hintsPerPuzzle.push_back(puzzleHints);
}

// Checks the win twice: at once, when the prize is saved but not shown, and a second later, when
// the screen has caught up. On puzzle 1 the counter still reads 500 while the store holds 510;
// then both read 510.
void LevelOnePlay::win(PuzzleRun& run) {
  const int p = run.number;
  json& st = st_;
  bool& sound = sound_;
  int& coins = coins_;
  int& levelScore = levelScore_;
  int& hints = hints_;
  int& puzzleScore = run.score;
  int& puzzleHints = run.hints;
  std::size_t& mark = run.solveMark;
  // The win, before any time passes.
  ASSERT_EQ(st["board"]["solved"], true);
  EXPECT_EQ(st["board"]["hintsThisPuzzle"], puzzleHints);
  EXPECT_TRUE(hasText(st, std::to_string(coins))) << "the counter shows the prize only 750 ms later";
  EXPECT_FALSE(hasText(st, "+10   ")) << "and so does the prize line";
  EXPECT_EQ(st["store"]["coins"], coins + 10) << "the prize is saved with the solve";
  // Added before the comparison, since the store already includes this puzzle: 100 after puzzle 1,
  // 199 after puzzle 2.
  levelScore += puzzleScore;
  EXPECT_EQ(st["store"]["level01PuzzlesCompleted"], p);
  EXPECT_EQ(st["store"]["level01Score"], levelScore);
  EXPECT_EQ(st["store"]["numWins"], p);
  EXPECT_EQ(st["store"]["hintsUsed"], hints);
  EXPECT_EQ(st["progress"]["puzzlesCompleted"], p);
  std::string banner = textStartingWith(st, "LEVEL ");
  // The banner is looked for now and again after the wait, so one that shows at only one of the
  // two moments is still noticed.
  bool bannerShown = banner.find("UNLOCKED") != std::string::npos;

  // One second is past the 750 ms at which the prize appears, so the tally may take the 10 coins
  // now.
  st = wait(1000);
  coins += 10;
  EXPECT_EQ(st["progress"]["coins"], coins) << "coins after the prize";
  EXPECT_EQ(st["store"]["coins"], coins);
  EXPECT_TRUE(hasText(st, std::to_string(coins)));
  // The overlay has faded in by now, and the prize line shows from 750 ms on.
  EXPECT_TRUE(hasText(st, "SCORE: " + std::to_string(puzzleScore)));
  EXPECT_TRUE(hasText(st, "+10   ")) << "the prize line on a level not yet completed";
  EXPECT_EQ(hasText(st, "TOUCH ANYWHERE TO CONTINUE"), p == 1) << "the continue hint shows on the first win only";
  // While the sound is off nothing is checked here; switchSoundBackOn() checks the silence of that
  // whole stretch at once.
  if (sound) {
    EXPECT_TRUE(playsSound(mark, "right"));
    EXPECT_TRUE(playsSound(mark, "coins"));
  }
  banner = textStartingWith(st, "LEVEL ");
  bannerShown = bannerShown || banner.find("UNLOCKED") != std::string::npos;
  // The thirtieth win opens level 2, and at any other win the banner must stay away.
  if (p == 30) {
    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(hasText(st, "LEVEL 2 UNLOCKED!"));
  } else {
    EXPECT_FALSE(bannerShown) << banner;
  }
}

// Works on the state win() read after its wait. Any prompt has to be closed here, because
// continueToNext() needs the touch to reach the win screen.
void LevelOnePlay::answerPrompt(PuzzleRun& run) {
  const StoreCase& sc = GetParam();
  const int p = run.number;
  json& st = st_;
  std::size_t mark = 0;
  // The prompts: rating at 10 (declined) and 20 (accepted), then only the newsletter, at 30.
  const json& alert = st.at("alert");
  if (p == 10 || p == 20) {
    ASSERT_FALSE(alert.is_null()) << "rating prompt expected";
    EXPECT_EQ(alert["title"], "Having fun?");
    EXPECT_EQ(alert["message"], "Please help us and spread the love by submitting a 5 star rating! Thanks!");
    EXPECT_EQ(alert["buttons"], json::array({"No Thanks", "Rate It Now"}));
    mark = game_->mark();
    // The alert reference points into st_, which this assignment replaces, so the texts and
    // buttons are all checked before it.
    st = alertButton(p == 10 ? 1 : 2);
    if (p == 10) {
      EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"clack"});
      EXPECT_TRUE(game_->since(mark, "rate").empty());
      // Declining leaves the review open, which is why the same prompt is expected again at win
      // 20.
      EXPECT_EQ(st["store"]["didReview"], false);
    } else {
      EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
      EXPECT_EQ(st["store"]["didReview"], true);
      auto rates = game_->since(mark, "rate");
      auto urls = game_->since(mark, "url");
      // Only the windows case has a null id; it must open a web page with the store id from the
      // settings and send no rate event.
      if (sc.rateId) {
        ASSERT_EQ(rates.size(), 1u);
        EXPECT_EQ(rates[0]["store"], sc.store);
        EXPECT_EQ(rates[0].value("id", ""), sc.rateId);
        EXPECT_TRUE(urls.empty());
      } else {
        EXPECT_TRUE(rates.empty());
        ASSERT_EQ(urls.size(), 1u) << "windows opens the store's web page";
        EXPECT_NE(urls[0]["url"].get<std::string>().find("11111111-2222-3333-4444-555555555555"), std::string::npos);
      }
    }
  } else if (p == 30) {
    ASSERT_FALSE(alert.is_null()) << "newsletter prompt expected";
    EXPECT_EQ(alert["title"], "Get Dapplewick News!");
    EXPECT_EQ(alert["message"], "Sign up for our newsletter and get info on our new games and promotions!");
    EXPECT_EQ(alert["buttons"], json::array({"No Thanks", "Sign Up Now"}));
    mark = game_->mark();
    st = alertButton(2);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"click"});
    EXPECT_EQ(st["store"]["submittedNewsletter"], true);
    auto urls = game_->since(mark, "url");
    // The settings hold forms for apple, amazon, google and windows. On nook and none the sign-up
    // is still recorded, but no page may open.
    if (kSettings["signupForm"].contains(sc.store)) {
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_EQ(urls[0]["url"], kSettings["signupForm"][sc.store]);
    } else {
      EXPECT_TRUE(urls.empty()) << "no form on this store";
    }
  } else {
    // This covers win 40 as well: with the review given and the newsletter accepted, nothing is
    // left to ask.
    EXPECT_TRUE(alert.is_null()) << "no prompt at win " << p << ": " << alert.dump();
  }
}

void LevelOnePlay::continueToNext(PuzzleRun& run) {
  const int p = run.number;
  json& st = st_;
  bool& sound = sound_;
  std::size_t mark = game_->mark();
  // Puzzles 5, 10 and so on up to 40 continue by a touch at a bare position, the others through
  // the control.
  if (p % 5 == 0) {
    // A touch anywhere continues as well as the control does.
    game_->send({{"cmd", "tap"}, {"x", 20}, {"y", 200}});
    st = game_->state();
  } else {
    st = tap("continue");
  }
  if (sound) {
    // The whole list is compared, so a second sound on the way to the next puzzle would fail.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"clack"});
  }
  // After the fortieth puzzle the level menu opens instead of another board, and
  // levelMenuAfterTheLevel() starts from this state.
  ASSERT_EQ(st.at("scene"), p < 40 ? "gameplay" : "levelmenu");
}

}  // namespace lm::play
