// The moves a player makes within a puzzle before solving it: letters, a wrong answer, the hints,
// and a way out and back.
#include "level_one_play.h"

#include <algorithm>
#include <set>
#include <utility>

#include "play_moves.h"

namespace lm::play {

// Played on puzzle 1. One slot stays empty, so no verdict falls yet, and solve() later reads the
// board again and taps only the missing letter.
void LevelOnePlay::tapAllButTheLastLetter(PuzzleRun& run) {
  json& st = st_;
  json& board = run.board;
  bool& sound = sound_;
  // 95 seconds on the clock before the answer: 9 tens of seconds.
  st = wait(95000);
  // The tap sound follows the filled count: tap1 for the first letter, tap7 from the seventh on.
  size_t before = game_->mark();
  auto taps = rightTaps(board);
  tapTiles(*game_, std::vector<int>(taps.begin(), taps.end() - 1));
  // tapTiles() only writes commands; their sound events reach the log when this state is read.
  game_->state();
  std::vector<std::string> expected;
  // With a ten-letter answer nine tiles are tapped: tap1 to tap6, then tap7 three times.
  for (size_t i = 0; i + 1 < taps.size(); ++i) expected.push_back("tap" + std::to_string(std::min<size_t>(i + 1, 7)));
  EXPECT_EQ(soundsSince(before), sound ? expected : std::vector<std::string>{});
}

// Played on puzzles 2 and 7. All slots get filled with only the last letter wrong, so sending that
// one tile home leaves solve() a single slot to fill.
void LevelOnePlay::answerWrongThenSendATileHome(PuzzleRun& run) {
  const int p = run.number;
  json& st = st_;
  json& board = run.board;
  bool& sound = sound_;
  int& coins = coins_;
  int& puzzleScore = run.score;
  auto taps = wrongTaps(board);
  // wrongTaps() returns an empty list when no free tile carries another letter, and taps.back()
  // below needs an entry.
  ASSERT_FALSE(taps.empty());
  std::size_t mark = game_->mark();
  tapTiles(*game_, taps);
  st = wait(300);
  EXPECT_EQ(st["board"]["score"], 99) << "a wrong verdict costs a point";
  EXPECT_EQ(st["board"]["solved"], false);
  EXPECT_EQ(st["board"]["wrongBar"], 1);
  if (sound) {
    EXPECT_TRUE(playsSound(mark, "wrong"));
  }
  // win() adds this to the level score, so the lost point is carried into the stored total.
  puzzleScore = 99;
  // The board is full at this moment, which is the case Reveal must refuse: no coins taken, no
  // hint counted, no analytics sent.
  if (p == 7) {
    mark = game_->mark();
    st = tap("reveal");
    ASSERT_FALSE(st.at("alert").is_null());
    EXPECT_EQ(st["alert"]["title"], "");
    EXPECT_EQ(st["alert"]["message"], "Please clear one or more letters to use Reveal.");
    EXPECT_EQ(st["alert"]["buttons"], json::array({"OK"}));
    st = alertButton(1);
    EXPECT_EQ(st["progress"]["coins"], coins) << "a refused reveal costs nothing";
    EXPECT_EQ(st["board"]["hintsThisPuzzle"], 0);
    EXPECT_TRUE(game_->since(mark, "analytics").empty());
  }
  // Marked again so that tap0 can only come from the tile going home.
  mark = game_->mark();
  st = tap("tile:" + std::to_string(taps.back()));
  EXPECT_EQ(st["board"]["wrongBar"], 0) << "sending a tile home hides the wrong bar";
  // Tile numbers start at 1 and the array at 0, hence the - 1.
  EXPECT_EQ(st["board"]["tiles"][taps.back() - 1]["isPlaced"], false);
  if (sound) {
    EXPECT_TRUE(playsSound(mark, "tap0"));
  }
}

void LevelOnePlay::reorder(PuzzleRun& run) {
  json& st = st_;
  json& board = run.board;
  int& coins = coins_;
  int& hints = hints_;
  int& puzzleHints = run.hints;
  // A multiset compares the positions without regard to which tile holds which, and still notices
  // if two tiles end up on one spot.
  std::multiset<std::pair<double, double>> homes;
  for (const auto& t : board["tiles"]) homes.insert({t["x"].get<double>(), t["y"].get<double>()});
  st = tap("reorder");
  EXPECT_TRUE(st.at("alert").is_null()) << "reorder asks nothing";
  std::multiset<std::pair<double, double>> after;
  for (const auto& t : st["board"]["tiles"]) after.insert({t["x"].get<double>(), t["y"].get<double>()});
  EXPECT_EQ(after, homes) << "reorder deals the free tiles the same home positions";
  EXPECT_EQ(st["progress"]["coins"], coins) << "reorder is free";
  EXPECT_EQ(st["board"]["hintsThisPuzzle"], 1);
  // hints_ grows only in solve(), so until then this puzzle's hint is added by hand.
  EXPECT_EQ(st["store"]["hintsUsed"], hints + 1);
  puzzleHints = 1;
}

// The purchase is tried twice: Cancel must leave coins and hint count alone, and OK must charge 50
// coins and take exactly one tile out.
void LevelOnePlay::removeALetter(PuzzleRun& run) {
  json& st = st_;
  int& coins = coins_;
  int& puzzleHints = run.hints;
  st = tap("remove");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["message"], "Remove a letter? (50 coins)");
  EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
  st = alertButton(2);
  EXPECT_EQ(st["progress"]["coins"], coins) << "Cancel spends nothing";
  EXPECT_EQ(st["board"]["hintsThisPuzzle"], 0);
  st = tap("remove");
  st = alertButton(1);
  // The tally drops before the checks, so the saved balance and the counter on screen are both
  // held against the new amount.
  coins -= 50;
  EXPECT_EQ(st["progress"]["coins"], coins);
  EXPECT_TRUE(hasText(st, std::to_string(coins))) << "the coin counter follows the balance";
  int removed = 0;
  // Which letter goes is left to the game; only the number of removed tiles and their faded look
  // are checked.
  for (const auto& t : st["board"]["tiles"])
    if (t["removed"].get<bool>()) {
      ++removed;
      EXPECT_DOUBLE_EQ(t["opacity"].get<double>(), 0.25);
    }
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(st["board"]["hintsThisPuzzle"], 1);
  puzzleHints = 1;
}

// The revealed tile stays in its slot, and solve() later taps letters for the remaining empty
// slots only.
void LevelOnePlay::revealALetter(PuzzleRun& run) {
  json& st = st_;
  int& coins = coins_;
  int& puzzleHints = run.hints;
  st = tap("reveal");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["message"], "Reveal a letter? (50 coins)");
  EXPECT_EQ(st["alert"]["buttons"], json::array({"OK", "Cancel"}));
  st = alertButton(1);
  coins -= 50;
  EXPECT_EQ(st["progress"]["coins"], coins);
  int locked = 0;
  auto letters = answerLetters(st["board"]);
  for (const auto& t : st["board"]["tiles"])
    if (t["locked"].get<bool>()) {
      ++locked;
      // The answer position is read only once the tile is known to be placed.
      ASSERT_TRUE(t["isPlaced"].get<bool>());
      // Positions and tile indexes both count from 1: a tile with answerPosition 3 must carry
      // letters[2].
      int pos = t["answerPosition"].get<int>();
      EXPECT_EQ(st["board"]["tileLetters"][t["index"].get<int>() - 1], letters.at(pos - 1))
          << "a revealed tile stands where its letter belongs";
    }
  EXPECT_EQ(locked, 1);
  puzzleHints = 1;
}

// Played on puzzle 8. A placed letter is what brings up the question; with an empty board the back
// arrow leaves at once, as switchSoundBackOn() checks.
void LevelOnePlay::leaveWithALetterPlaced(PuzzleRun& run) {
  json& st = st_;
  json& board = run.board;
  // One letter placed: the back arrow asks first; Cancel stays, "Yes, Go back" leaves.
  auto taps = rightTaps(board);
  tapTiles(*game_, {taps.front()});
  st = tap("back");
  ASSERT_FALSE(st.at("alert").is_null());
  EXPECT_EQ(st["alert"]["title"], "");
  EXPECT_EQ(st["alert"]["message"],
            "Are you sure you want to go back? You will lose all progress for this puzzle.");
  EXPECT_EQ(st["alert"]["buttons"], json::array({"Yes, Go back", "Cancel"}));
  st = alertButton(2);
  // Cancel must keep the player on the board, so the back arrow has to be tapped again to leave.
  EXPECT_EQ(st.at("scene"), "gameplay");
  tap("back");
  st = alertButton(1);
  ASSERT_EQ(st.at("scene"), "levelmenu");
  st = tap("row:1");
  ASSERT_EQ(st.at("scene"), "gameplay");
  EXPECT_EQ(st["progress"]["puzzleNumber"], 8);
  // The same puzzle comes back with the same letters, so run.board still describes it for the
  // steps that follow.
  EXPECT_EQ(st["board"]["tileLetters"], board["tileLetters"]);
  for (const auto& s : st["board"]["slots"]) EXPECT_EQ(s, 0) << "the puzzle starts over";
}

}  // namespace lm::play
