// The board's set-up (letters, seeding, layout), tile taps and the answer check.
#include "game/model/board.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/board_testing.h"
#include "game/model/utility.h"

namespace lm {
namespace {

using boardtest::freeStranger;
using boardtest::freeTileWith;
using boardtest::H;
using boardtest::makeBoard;
using boardtest::spell;
using boardtest::tilesWith;
using boardtest::W;

// The result is indexed from 0, so tile 1 comes first. It holds the letters as the answer spells
// them, not the capitals shown on the tiles.
std::vector<std::string> tileLetters(const Board& b) {
  std::vector<std::string> v;
  for (int t = 1; t <= Board::tileCount; ++t) v.push_back(b.tileLetter(t));
  return v;
}

TEST(BoardText, SplitsIntoCodePoints) {
  struct Case {
    std::string text;
    std::vector<std::string> chars;
  };
  // Some literals are written in two pieces because a hex escape takes in every hex digit that
  // follows: "\xA7a" would be read as one escape.
  const Case cases[] = {
      {"cat", {"c", "a", "t"}},
      {"fianc\xC3\xA9", {"f", "i", "a", "n", "c", "\xC3\xA9"}},  // seven bytes, six letters
      {"ice cream", {"i", "c", "e", " ", "c", "r", "e", "a", "m"}},
      {"\xC3\xA7" "a", {"\xC3\xA7", "a"}},
      {"a\xE2\x82\xAC", {"a", "\xE2\x82\xAC"}},  // a three-byte character
      {"a\xFF" "b", {"a", "\xFF", "b"}},          // stray byte kept as its own character
      {"a\xC3", {"a", "\xC3"}},                   // sequence cut short at the end
      // What the tiles would draw as three replacement marks is three characters, not one.
      {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},         // a surrogate
      {"\xE0\x80\xAF", {"\xE0", "\x80", "\xAF"}},         // an overlong "/"
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Bytes that do not form valid UTF-8 are kept one by one, so joining the pieces gives the
    // input back.
    EXPECT_EQ(splitCharacters(c.text), c.chars);
  }
}

TEST(BoardText, ShownLetterIsUpperCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"a", "A"}, {"z", "Z"}, {"\xC3\xA9", "\xC3\x89"} /* é É */, {"\xC3\xA7", "\xC3\x87"} /* ç Ç */,
      {" ", " "}, {"A", "A"}, {"-", "-"}, {"\xC3\xB7", "\xC3\xB7"} /* ÷ has no capital */,
  };
  // The accented capitals here lie 0x20 below their small letters in the second byte, A9 to 89 for
  // é. Applying that to ÷ would turn B7 into 97, which is ×, so it has to be left alone.
  for (const auto& [in, out] : cases) EXPECT_EQ(shownLetter(in), out) << in;
}

TEST(BoardSetUp, PuzzleSeed) {
  // All four values fit level * puzzle + level + puzzle: for level 2, puzzle 3 that is 6 + 2 + 3 =
  // 11.
  const struct {
    int level, puzzle;
    std::uint64_t seed;
  } cases[] = {{1, 1, 3}, {25, 40, 1065}, {2, 3, 11}, {1, 40, 81}};
  for (const auto& c : cases) EXPECT_EQ(Board::puzzleSeed(c.level, c.puzzle), c.seed);
}

TEST(BoardSetUp, LettersComeFromThePuzzleSeedThenTheClockTakesOver) {
  Random random(99);
  const Board first("planet", 7, 12, random, 5000, W, H);
  // The generator was left seeded from the clock.
  Random fromClock(5000);
  // Equal draws from a range of a million show that both generators are in the same state, which
  // chance would hardly produce.
  EXPECT_EQ(random.draw(1000000), fromClock.draw(1000000));

  // Same puzzle, another visit (other clock, generator in another state): the same tiles.
  Random other(12345);
  // One draw moves this generator on from its seed, so neither its seed nor its position matches
  // that of the first visit.
  other.draw(7);
  const Board again("planet", 7, 12, other, 777777, W, H);
  EXPECT_EQ(tileLetters(first), tileLetters(again));

  // Answer, then fillers drawn from the puzzle seed, then the shuffle.
  Random seeded(Board::puzzleSeed(7, 12));
  // The order of steps matters because one generator serves them all. Six fillers are drawn for
  // tiles 7 to 12 and the shuffle uses the draws after them; another order would change the tiles
  // of existing puzzles.
  std::vector<std::string> expected = {"p", "l", "a", "n", "e", "t"};
  for (int i = 7; i <= 12; ++i) expected.push_back(getLetter(seeded));
  shufflePuzzle(expected, seeded);
  EXPECT_EQ(tileLetters(first), expected);
}

TEST(BoardSetUp, AnswerStartTilesAreNeverNeighbours) {
  // é and ç never come from getLetter, so they mark the tiles made from the answer's start.
  const std::string tails[] = {"a", "bcdefgh", "bcdefghij"};
  // With the two marker letters the answers are 3, 9 and 11 letters long. Each is laid out for 25
  // levels of 40 puzzles, 3000 boards in all.
  for (const std::string& tail : tails)
    for (int level = 1; level <= 25; ++level)
      for (int puzzle = 1; puzzle <= 40; ++puzzle) {
        const Board b = makeBoard("\xC3\xA9\xC3\xA7" + tail, level, puzzle);
        const auto first = tilesWith(b, "\xC3\xA9"), second = tilesWith(b, "\xC3\xA7");
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        // A difference of 3 in tile number means at least two other tiles lie between them in tile
        // order.
        EXPECT_GE(std::abs(first[0] - second[0]), 3) << "level " << level << " puzzle " << puzzle;
      }
}

TEST(BoardSetUp, TilesHoldTheAnswerAndFillers) {
  const struct {
    std::string answer;
    int n;
  } cases[] = {
      {"cat", 3}, {"abcdefghijk", 11}, {"ice cream", 9}, {"fianc\xC3\xA9", 6}, {"book", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Board b = makeBoard(c.answer, 3, 9);
    ASSERT_EQ(b.answerLength(), c.n);
    // Counts the tiles by letter and then takes the answer away, so what remains are the fillers.
    // A negative count means the answer cannot be spelled, and a positive one is a filler, which
    // must be a plain letter from a to z.
    std::map<std::string, int> left;
    for (int t = 1; t <= Board::tileCount; ++t) ++left[b.tileLetter(t)];
    for (int i = 1; i <= c.n; ++i) --left[b.answerLetter(i)];
    int fillers = 0;
    for (const auto& [letter, k] : left) {
      EXPECT_GE(k, 0) << "answer letter " << letter << " is missing from the tiles";
      if (k > 0) {
        EXPECT_TRUE(letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') << letter;
        fillers += k;
      }
    }
    // For "cat" this is nine fillers, for the eleven-letter answer just one.
    EXPECT_EQ(fillers, 12 - c.n);
    EXPECT_EQ(b.checkInvariants(), "");
  }
}

TEST(BoardSetUp, SpaceAndAccentedTiles) {
  Board spaced = makeBoard("ice cream");
  const auto space = tilesWith(spaced, " ");
  ASSERT_EQ(space.size(), 1u);
  EXPECT_EQ(spaced.tile(space[0]).letter, " ");
  // Three letters fill slots 1 to 3, so the space is due in slot 4, its own place in the answer.
  spell(spaced, "ice");
  const TapOutcome tap = spaced.activateTile(space[0]);  // placed like any other tile
  EXPECT_EQ(tap.kind, TapKind::Placed);
  EXPECT_EQ(tap.slot, 4);
  // The last tap of spell completes the row, and its outcome carries the verdict.
  EXPECT_EQ(spell(spaced, "cream").verdict, Verdict::Right);

  const Board accented = makeBoard("fianc\xC3\xA9");
  EXPECT_EQ(accented.answerLength(), 6);
  const auto e = tilesWith(accented, "\xC3\xA9");
  ASSERT_EQ(e.size(), 1u);
  // The tile is found by the answer's small letter, while its letter field holds the capital that
  // is shown.
  EXPECT_EQ(accented.tile(e[0]).letter, "\xC3\x89");
}

TEST(BoardSetUp, FreshBoardState) {
  const Board b = makeBoard("planet", 2, 5, 4242);
  EXPECT_EQ(b.puzzleScore(), 100);
  EXPECT_EQ(b.startTime(), 4242);
  EXPECT_EQ(b.hintsThisPuzzle(), 0);
  EXPECT_EQ(b.filledCount(), 0);
  EXPECT_EQ(b.firstEmptySlot(), 1);
  EXPECT_EQ(b.check(), Verdict::None);
  for (int t = 1; t <= Board::tileCount; ++t) {
    const Tile& tl = b.tile(t);
    EXPECT_EQ(tl.letterPosition, t);
    EXPECT_FALSE(tl.isPlaced || tl.removed || tl.locked || tl.tinted);
    EXPECT_EQ(tl.answerPosition, 0);
    const int column = t <= 6 ? t : t - 6;
    // The two rows of six are centred on the screen: 3.5 is the middle of columns 1 to 6, so
    // column 1 lies 112.5 left of centre and column 6 as far to the right.
    EXPECT_DOUBLE_EQ(tl.home.x, W / 2 + 45 * (column - 3.5));
    EXPECT_DOUBLE_EQ(tl.home.y, t <= 6 ? 0.69 * H : 0.69 * H + 45);
    EXPECT_DOUBLE_EQ(b.tileScale(t), 1);
  }
}

TEST(BoardSetUp, SlotRowFollowsTheLayoutTier) {
  const struct {
    int n;
    double spacing, scale;
  } cases[] = {{3, 35, 0.77}, {8, 35, 0.77}, {9, 32, 0.75}, {10, 30, 0.7}, {11, 29, 0.7}};
  // Rows of up to eight letters share one spacing, and longer ones are set closer and smaller so
  // that they fit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Board b = makeBoard(std::string("abcdefghijk").substr(0, static_cast<std::size_t>(c.n)));
    EXPECT_DOUBLE_EQ(b.slotSpacing(), c.spacing);
    EXPECT_DOUBLE_EQ(b.placedScale(), c.scale);
    EXPECT_DOUBLE_EQ(b.answerRowY(), 0.575 * H);
    // Centred: first and last slot mirror each other about the middle.
    EXPECT_DOUBLE_EQ(b.slotPosition(1).x, W / 2 - (c.n - 1) / 2.0 * c.spacing);
    // For three letters the outer slots lie 35 from the middle; for eleven, five steps of 29 put
    // them 145 away.
    EXPECT_DOUBLE_EQ(b.slotPosition(c.n).x - W / 2, W / 2 - b.slotPosition(1).x);
    for (int s = 1; s <= c.n; ++s) EXPECT_DOUBLE_EQ(b.slotPosition(s).y, 0.575 * H + 1);
  }
}

TEST(BoardSetUp, EveryRowLengthLeavesAGapBetweenFacesAndFitsTheScreen) {
  // Twelve letters cannot be an answer, but the row is laid out all the same.
  for (double w : {320.0, 360.0}) {
    for (int n = 3; n <= 12; ++n) {
      SCOPED_TRACE(testing::Message() << n << " letters, " << w << " wide");
      // The tier and the row are computed from a length and a width without a board, which is how
      // twelve letters can be tried.
      const LayoutTier tier = layoutTier(n, w);
      const std::vector<Point> row = slotRow(n, w, 277);
      ASSERT_EQ(row.size(), static_cast<std::size_t>(n));
      const double tile = tileFaceWidth * tier.placedScale, slot = slotFaceWidth * tier.slotScale;
      for (int i = 1; i < n; ++i) {
        const double apart = row[i].x - row[i - 1].x;
        // Neighbouring faces must be at least 1 apart, and the 1e-9 only absorbs rounding.
        EXPECT_GE(apart - tile, 1 - 1e-9) << "placed tiles " << i << " and " << i + 1 << " overlap";
        EXPECT_GE(apart - slot, 1 - 1e-9) << "slots " << i << " and " << i + 1 << " overlap";
      }
      const double widest = std::max(tile, slot);
      EXPECT_GE(row.front().x - widest / 2, 0);
      EXPECT_LE(row.back().x + widest / 2, w);
      EXPECT_NEAR(row.front().x + row.back().x, w, 1e-9);  // centred
      if (n <= Board::maxAnswerLength) {
        EXPECT_EQ(tier.slotScale, 1);  // the written sizes
      }
    }
  }
}

TEST(BoardTaps, SoundFollowsTheFilledCount) {
  Board b = makeBoard("abcdefghijk");
  // The sound number is one more than the slots filled before the tap, and it stays at 7 from the
  // seventh tile on.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7};
  for (int i = 0; i < 11; ++i) {
    int t = 1;
    while (!b.isFree(t)) ++t;
    // At most ten of the twelve tiles are in the row at this point, so the search for a free one
    // always ends.
    const TapOutcome tap = b.activateTile(t);
    EXPECT_EQ(tap.kind, TapKind::Placed);
    EXPECT_EQ(tap.slot, i + 1);
    EXPECT_EQ(tap.sound, expected[i]) << "filled " << i;
    EXPECT_EQ(b.tilePosition(t).x, b.slotPosition(i + 1).x);
    EXPECT_DOUBLE_EQ(b.tileScale(t), b.placedScale());
  }
  EXPECT_EQ(tapSoundName(7), "tap7");
  EXPECT_EQ(tapSoundName(0), "tap0");
}

TEST(BoardTaps, FullRowTapMovesNothing) {
  Board b = makeBoard("cat");
  for (int t = 1; t <= 3; ++t) b.activateTile(t);
  // The first three tiles depend on the shuffle, so whether they cost a point is not assumed; the
  // score is compared with itself.
  const int scoreBefore = b.puzzleScore();
  const Board before = b;
  const TapOutcome tap = b.activateTile(4);
  EXPECT_EQ(tap.kind, TapKind::RowFull);
  // The sound still follows the filled count, although the tile stays at home and no new check is
  // made.
  EXPECT_EQ(tap.sound, 4);  // three filled
  EXPECT_EQ(tap.verdict, Verdict::None);
  EXPECT_EQ(b.puzzleScore(), scoreBefore);
  for (int t = 1; t <= Board::tileCount; ++t) EXPECT_EQ(b.tile(t).isPlaced, before.tile(t).isPlaced);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(b.slotTile(s), before.slotTile(s));
}

TEST(BoardTaps, SendingHomeLeavesAGapThatIsFilledNext) {
  Board b = makeBoard("planet");
  for (int t = 1; t <= 4; ++t) b.activateTile(t);
  // Tiles 1 to 4 went into slots 1 to 4, so this second tap on tile 2 empties slot 2. The others
  // do not close up the gap.
  const TapOutcome home = b.activateTile(2);
  EXPECT_EQ(home.kind, TapKind::SentHome);
  EXPECT_EQ(home.sound, 0);
  EXPECT_EQ(home.slot, 2);
  EXPECT_TRUE(home.hideWrongBar);
  EXPECT_EQ(home.verdict, Verdict::None);
  EXPECT_EQ(b.slotTile(2), 0);
  EXPECT_EQ(b.tilePosition(2).x, b.tile(2).home.x);
  EXPECT_DOUBLE_EQ(b.tileScale(2), 1);
  EXPECT_EQ(b.firstEmptySlot(), 2);
  EXPECT_EQ(b.filledCount(), 3);

  const TapOutcome next = b.activateTile(5);
  // The next tile takes the leftmost gap, not the slot after the last filled one.
  EXPECT_EQ(next.slot, 2);
  EXPECT_EQ(next.sound, 4);  // three were filled before
  EXPECT_EQ(b.checkInvariants(), "");
}

TEST(BoardCheck, NoVerdictWhileASlotIsEmpty) {
  Board b = makeBoard("cat");
  const int wrong = freeStranger(b);
  ASSERT_NE(wrong, 0);
  b.activateTile(wrong);                    // slot 1, wrong letter
  EXPECT_EQ(spell(b, "a").verdict, Verdict::None);  // slot 2; slot 3 empty
  // A letter in the wrong place costs nothing until the row is full.
  EXPECT_EQ(b.puzzleScore(), 100);
}

TEST(BoardCheck, EveryWrongVerdictCostsAPoint) {
  Board b = makeBoard("cat");
  const TapOutcome first = spell(b, "cta");
  EXPECT_EQ(first.verdict, Verdict::Wrong);
  EXPECT_EQ(b.puzzleScore(), 99);
  const int last = b.slotTile(3);
  // The first wrong verdict came before the loop, so i is the number of verdicts so far. The score
  // is 98 at i = 2, reaches 0 at i = 100 and ends at -2.
  for (int i = 2; i <= 102; ++i) {
    EXPECT_TRUE(b.activateTile(last).hideWrongBar);
    // Slot 3 is the only gap, so the tile returns there and completes the same wrong row.
    // Repeating a row is charged again.
    EXPECT_EQ(b.activateTile(last).verdict, Verdict::Wrong);  // back in unchanged
    EXPECT_EQ(b.puzzleScore(), 100 - i);
  }
  EXPECT_LT(b.puzzleScore(), 0);  // no lower bound
}

TEST(BoardCheck, EqualLettersAreInterchangeable) {
  // Both "o" tiles of "book" in either order solve it.
  Board b = makeBoard("book");
  const auto o = tilesWith(b, "o");
  ASSERT_GE(o.size(), 2u);
  for (bool swapped : {false, true}) {
    // Each order starts from the same untouched board, with the tile numbers in o still valid for
    // the copy.
    Board x = b;
    x.activateTile(freeTileWith(x, "b"));
    x.activateTile(swapped ? o[1] : o[0]);
    x.activateTile(swapped ? o[0] : o[1]);
    EXPECT_EQ(x.activateTile(freeTileWith(x, "k")).verdict, Verdict::Right) << swapped;
    EXPECT_EQ(x.puzzleScore(), 100);
    EXPECT_TRUE(x.isSolved());
  }
}

TEST(BoardCheck, RightAnswerAfterAWrongOne) {
  Board b = makeBoard("cat");
  spell(b, "act");
  // Tapping a tile in the row sends it home, so these three taps clear the row before the next
  // try.
  b.activateTile(b.slotTile(1));
  b.activateTile(b.slotTile(2));
  b.activateTile(b.slotTile(3));
  EXPECT_EQ(spell(b, "cat").verdict, Verdict::Right);
  // The right answer does not give back the point lost to the wrong one.
  EXPECT_EQ(b.puzzleScore(), 99);
}

TEST(BoardValue, CopiesAreIndependent) {
  Board a = makeBoard("cat");
  // Other tests rely on this when they keep a copy of the board to compare with after a move.
  Board b = a;
  spell(b, "ca");
  EXPECT_EQ(a.filledCount(), 0);
  EXPECT_EQ(b.filledCount(), 2);
}

}  // namespace
}  // namespace lm
