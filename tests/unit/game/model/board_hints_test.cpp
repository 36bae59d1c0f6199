// The hints on the board (reorder, remove, reveal, solve) and the hint bar's decisions.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/board_testing.h"
#include "game/model/board.h"
#include "game/model/board_hintbar.h"

namespace lm {
namespace {

using boardtest::count;
using boardtest::findBoard;
using boardtest::freeStranger;
using boardtest::freeTileWith;
using boardtest::makeBoard;
using boardtest::spell;
using boardtest::tilesWith;

// --- reorder -------------------------------------------------------------------------------

TEST(Reorder, PermutesOnlyTheFreeTilesHomes) {
  Board b = makeBoard("planet");
  spell(b, "pl");
  Random random;
  // After this the board has tiles of three kinds: two in the row, one removed and nine free. Only
  // the nine may change homes.
  const int removed = b.remove(random).tile;
  ASSERT_NE(removed, 0);
  const Board before = b;

  const ReorderOutcome out = b.reorder(random, 777);
  std::vector<int> moved;
  // The reported moves must agree with the homes the board now holds, since a caller sees the new
  // places through them.
  for (const TileMove& m : out.moves) {
    moved.push_back(m.tile);
    EXPECT_EQ(b.tile(m.tile).home.x, m.to.x);
    EXPECT_EQ(b.tile(m.tile).home.y, m.to.y);
  }
  // The free tiles are read from the copy made before the reorder, so the expected list does not
  // depend on what reorder did.
  std::vector<int> free;
  for (int t = 1; t <= Board::tileCount; ++t)
    if (before.isFree(t)) free.push_back(t);
  EXPECT_EQ(moved, free);  // every free tile, in tile order
  for (int t = 1; t <= Board::tileCount; ++t)
    if (!before.isFree(t)) {
      EXPECT_EQ(b.tile(t).home.x, before.tile(t).home.x) << t;
      EXPECT_EQ(b.tilePosition(t).x, before.tilePosition(t).x) << t;
    }
  EXPECT_EQ(b.checkInvariants(), "");  // homes are still the grid
  EXPECT_EQ(b.puzzleScore(), 100);
  EXPECT_EQ(b.filledCount(), 2);
}

// Reorder seeds the generator from the second it is given. Generators started at 1 and 2 therefore
// give the same homes for second 500, and r1, already used once, can serve again for 501.
TEST(Reorder, FollowsTheClockSecond) {
  const Board start = makeBoard("planet");
  Random r1(1), r2(2);
  Board a = start, b = start, c = start;
  a.reorder(r1, 500);
  b.reorder(r2, 500);  // the generator's earlier state does not matter
  c.reorder(r1, 501);
  // One tile in a different place is enough, because two seeds may still agree on some of the
  // homes.
  bool anyDifferent = false;
  for (int t = 1; t <= Board::tileCount; ++t) {
    EXPECT_EQ(a.tile(t).home.x, b.tile(t).home.x);
    EXPECT_EQ(a.tile(t).home.y, b.tile(t).home.y);
    anyDifferent = anyDifferent || a.tile(t).home.x != c.tile(t).home.x || a.tile(t).home.y != c.tile(t).home.y;
  }
  EXPECT_TRUE(anyDifferent);
}

TEST(Reorder, SwapsWithRangeDrawnFromAllFreeTiles) {
  // For i from k down to 1, swap place i with place r, r drawn from 1..k each time.
  Board b = makeBoard("planet");
  spell(b, "plan");
  std::vector<int> free;
  std::vector<Point> q;
  for (int t = 1; t <= Board::tileCount; ++t)
    if (b.isFree(t)) {
      free.push_back(t);
      q.push_back(b.tile(t).home);
    }
  Random expected(31337);
  const auto k = static_cast<std::int64_t>(q.size());
  // Places count from 1 and the vector from 0, hence the two subtractions. Four tiles are in the
  // row, so k is 8 and eight draws are made, each from 1..8. The usual shuffle narrows the range
  // to 1..i as it goes; doing that here would give other homes for the same second.
  for (std::int64_t i = k; i >= 1; --i) std::swap(q[static_cast<std::size_t>(i - 1)], q[static_cast<std::size_t>(expected.draw(k) - 1)]);
  Random random;
  b.reorder(random, 31337);
  // The j-th free tile in tile order gets the j-th place of the shuffled list.
  for (std::size_t j = 0; j < free.size(); ++j) EXPECT_EQ(b.tile(free[j]).home.x, q[j].x);
}

TEST(Reorder, TileSentHomeLaterGoesToItsNewHome) {
  Board b = makeBoard("planet");
  spell(b, "p");
  // Slots fill from the left, so the "p" tile is in slot 1 and is not free when the reorder comes.
  const int placed = b.slotTile(1);
  Random random;
  b.reorder(random, 42);
  b.activateTile(placed);  // home again: its old place is still its home
  // A new board of the same puzzle has the homes that b had before its reorder, which makes it the
  // reference for what moved.
  const Board fresh = makeBoard("planet");
  EXPECT_EQ(b.tilePosition(placed).x, fresh.tile(placed).home.x);
  // A tile that was free during the reorder stands at its new place after a round trip.
  int t = 1;
  while (t <= 12 && b.tile(t).home.x == fresh.tile(t).home.x && b.tile(t).home.y == fresh.tile(t).home.y) ++t;
  // The search above stops at 13 if no home changed, and the assertion then ends the test before
  // 13 is used as a tile number.
  ASSERT_LE(t, 12) << "the reorder moved nothing";
  // The first tap puts the tile in the row and the second sends it home, where it must land on the
  // home the reorder gave it.
  b.activateTile(t);
  b.activateTile(t);
  EXPECT_EQ(b.tilePosition(t).x, b.tile(t).home.x);
  EXPECT_EQ(b.tilePosition(t).y, b.tile(t).home.y);
}

TEST(Reorder, MovesOnlyWhatIsFree) {
  Board b = makeBoard("abcdefghijk");
  // Eleven answer letters leave room for a single filler, and that is the one tile solve does not
  // place.
  b.solve();  // eleven tiles in the row, one at home
  Random random;
  // A lone free tile can only swap with itself, yet it is still reported as a move.
  EXPECT_EQ(b.reorder(random, 1).moves.size(), 1u);
  ASSERT_FALSE(b.remove(random).none());  // the last free tile
  // With no free tile left there are no places to shuffle, and the outcome is an empty list, not
  // an error.
  EXPECT_TRUE(b.reorder(random, 1).moves.empty());
  EXPECT_EQ(b.checkInvariants(), "");
}

// --- remove --------------------------------------------------------------------------------

TEST(Remove, NeededMarksKeepRightSlotsFirst) {
  // Two "a" tiles (one a filler). The higher-indexed one right in slot 2 is kept, so the lower one
  // at home becomes removable although it comes first in tile order.
  Board b = findBoard("cat", [](const Board& x) { return count(x, "a") == 2; });
  const auto a = tilesWith(b, "a");
  // The stranger takes slot 1 so that the next tile tapped lands in slot 2, where "cat" wants its
  // "a".
  b.activateTile(freeStranger(b));
  b.activateTile(a[1]);
  const auto needed = b.neededMarks();
  // The marks are indexed from 0 and tiles are numbered from 1, so tile t is found at t - 1.
  EXPECT_TRUE(needed[static_cast<std::size_t>(a[1] - 1)]);
  EXPECT_FALSE(needed[static_cast<std::size_t>(a[0] - 1)]);
}

TEST(Remove, NeededMarksKeepWantedLettersInWrongSlots) {
  // The higher "a" stands in slot 1 (wrong there, wanted at 2): the second pass keeps it.
  Board b = findBoard("cat", [](const Board& x) { return count(x, "a") == 2; });
  const auto a = tilesWith(b, "a");
  // On an empty row this tap fills slot 1, which wants "c". The tile is wrong there but its letter
  // is still needed.
  b.activateTile(a[1]);
  const auto needed = b.neededMarks();
  EXPECT_TRUE(needed[static_cast<std::size_t>(a[1] - 1)]);
  EXPECT_FALSE(needed[static_cast<std::size_t>(a[0] - 1)]);
}

// No tile is in the row, so neither of the passes that favour placed tiles applies. "book" needs
// two of the three "o" tiles, and tile order alone leaves the last one unmarked.
TEST(Remove, NeededMarksTakeTheFirstTilesInTileOrderForTheRest) {
  Board b = findBoard("book", [](const Board& x) { return count(x, "o") == 3 && count(x, "b") == 1; });
  const auto o = tilesWith(b, "o");
  const auto needed = b.neededMarks();
  EXPECT_TRUE(needed[static_cast<std::size_t>(o[0] - 1)]);
  EXPECT_TRUE(needed[static_cast<std::size_t>(o[1] - 1)]);
  EXPECT_FALSE(needed[static_cast<std::size_t>(o[2] - 1)]);
  int marked = 0;
  for (bool m : needed) marked += m ? 1 : 0;
  EXPECT_EQ(marked, 4);  // one tile for every answer position
}

TEST(Remove, UntilOnlyNeededTilesRemain) {
  // Seven levels (1, 5, ... 25) by six puzzles (1, 8, ... 36) give 42 different shuffles of the
  // same answer.
  for (int level = 1; level <= 25; level += 4)
    for (int puzzle = 1; puzzle <= 40; puzzle += 7) {
      SCOPED_TRACE(::testing::Message() << "level " << level << " puzzle " << puzzle);
      Board b = makeBoard("banana", level, puzzle);
      Random random(static_cast<std::uint64_t>(level * 100 + puzzle));
      spell(b, "ab");  // wrong slots
      int removedCount = 0;
      while (b.canRemove()) {
        // The marks are taken just before each removal because they depend on which tiles are
        // still there and where they stand.
        const auto needed = b.neededMarks();
        const RemoveOutcome out = b.remove(random);
        ASSERT_FALSE(out.none());
        EXPECT_FALSE(needed[static_cast<std::size_t>(out.tile - 1)]);
        EXPECT_TRUE(b.tile(out.tile).removed);
        EXPECT_FALSE(b.tile(out.tile).isPlaced);
        // A removed tile can no longer be played, so a tap on it does nothing.
        EXPECT_EQ(b.activateTile(out.tile).kind, TapKind::Ignored);
        ASSERT_EQ(b.checkInvariants(), "");
        ++removedCount;
      }
      // Twelve tiles less the six that "banana" needs leaves six to remove.
      EXPECT_EQ(removedCount, 6);
      EXPECT_TRUE(b.remove(random).none());
      EXPECT_EQ(b.puzzleScore(), 100);
      EXPECT_EQ(spell(b, "banana").verdict, Verdict::None);  // "a","b" still in slots 1, 2
    }
}

TEST(Remove, PrefersTilesAtHome) {
  Board b = makeBoard("cat");
  // Put unneeded tiles into every slot; unneeded ones remain at home as well.
  for (int i = 0; i < 3; ++i) b.activateTile(freeStranger(b));
  Random random(5);
  // Nine of the twelve tiles are not needed. Three of them are in the slots, so exactly six are
  // taken from home first, each reported with fromSlot 0.
  for (int i = 0; i < 6; ++i) {
    const RemoveOutcome out = b.remove(random);
    ASSERT_FALSE(out.none());
    EXPECT_EQ(out.fromSlot, 0);
    EXPECT_FALSE(out.hideWrongBar);
  }
  // Home holds only c, a, t now; the three strangers in the slots go next, one by one.
  for (int i = 0; i < 3; ++i) {
    const RemoveOutcome out = b.remove(random);
    ASSERT_FALSE(out.none());
    // A nonzero fromSlot names the slot that was emptied. The wrong bar is to be hidden for each
    // of these three removals, including the later ones, when the row already has gaps.
    EXPECT_NE(out.fromSlot, 0);
    EXPECT_TRUE(out.hideWrongBar);
    EXPECT_EQ(b.slotTile(out.fromSlot), 0);
  }
  EXPECT_TRUE(b.remove(random).none());
}

TEST(Remove, FromASlotEmptiesItAndKeepsTheScore) {
  // One filler, not in the answer: put it in slot 1 and fill the row (wrong).
  Board b = findBoard("abcdefghijk", [](const Board& x) { return freeStranger(x) != 0; });
  const int filler = freeStranger(b);
  b.activateTile(filler);
  TapOutcome last;
  // Free tiles go in by tile order until the row is full. With the filler in slot 1, ten of the
  // eleven answer tiles fill the rest and one stays at home, so the row is wrong whatever the
  // order.
  for (int t = 1; t <= 12; ++t)
    if (b.isFree(t) && b.firstEmptySlot() != 0) last = b.activateTile(t);
  ASSERT_EQ(last.verdict, Verdict::Wrong);
  Random random;
  const RemoveOutcome out = b.remove(random);
  // The other eleven tiles are all needed, so the filler is the only choice and the generator's
  // state cannot matter.
  EXPECT_EQ(out.tile, filler);
  EXPECT_EQ(out.fromSlot, 1);
  EXPECT_TRUE(out.hideWrongBar);
  EXPECT_EQ(b.slotTile(1), 0);
  // The wrong row cost one point. Removing the tile behind it neither gives that point back nor
  // takes another.
  EXPECT_EQ(b.puzzleScore(), 99);
  EXPECT_FALSE(b.canRemove());
}

TEST(Remove, PicksUniformlyWithTheGeneratorAsItIs) {
  const Board start = makeBoard("cat");  // nine removable tiles at home
  std::map<int, int> picks;
  const int rounds = 4500;
  for (int i = 0; i < rounds; ++i) {
    Board b = start;
    Random random(static_cast<std::uint64_t>(i));
    // The copy is made before the draw, so both generators are in the same state when each picks a
    // tile.
    Random same = random;
    const int t = b.remove(random).tile;
    ++picks[t];
    Board again = start;
    EXPECT_EQ(again.remove(same).tile, t);  // not reseeded: the same state picks the same tile
  }
  EXPECT_EQ(picks.size(), 9u);
  // 4500 rounds over nine tiles average 500 picks each, and the bounds allow 400 to 600, both
  // excluded. The seeds are fixed at 0 to 4499, so the counts do not vary from run to run.
  for (const auto& [t, n] : picks) {
    EXPECT_GT(n, rounds / 9 * 0.8) << t;
    EXPECT_LT(n, rounds / 9 * 1.2) << t;
  }
}

TEST(Remove, NeverTakesALockedTile) {
  Board b = makeBoard("cat");
  Random random;
  b.reveal(random, 9);
  b.reveal(random, 10);
  // The condition does the work: each successful call takes one tile away, so the loop ends once
  // nothing removable is left.
  while (!b.remove(random).none()) {
  }
  for (int t = 1; t <= Board::tileCount; ++t)
    if (b.tile(t).locked) {
      EXPECT_FALSE(b.tile(t).removed);
    }
}

// --- reveal --------------------------------------------------------------------------------

TEST(Reveal, RefusedWhileEverySlotIsFilledEvenWhenWrong) {
  Board b = makeBoard("cat");
  // The row holds the right letters in the wrong order, so it is full without being solved, and
  // the check has already cost a point.
  ASSERT_EQ(spell(b, "tac").verdict, Verdict::Wrong);
  EXPECT_FALSE(b.revealAllowed());
  const Board before = b;
  Random random;
  const RevealOutcome out = b.reveal(random, 1);
  EXPECT_TRUE(out.refused);
  // The score is compared with the copy, not with 100, because of the point lost just before.
  EXPECT_EQ(b.puzzleScore(), before.puzzleScore());
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(b.slotTile(s), before.slotTile(s));
  // A balance of 1000 is well above the price, so the refusal can only come from the full row.
  EXPECT_EQ(decideHint(Hint::Reveal, 1000, b).response, HintResponse::Refuse);
}

TEST(Reveal, ChoosesARandomEmptySlot) {
  const Board start = makeBoard("planet");
  std::set<int> chosen;
  // Sixty seconds act as sixty seeds. Slots 1 and 2 are taken, so each choice falls among slots 3
  // to 6.
  for (int second = 1; second <= 60; ++second) {
    Board b = start;
    spell(b, "pl");
    Random random;
    const RevealOutcome out = b.reveal(random, second);
    ASSERT_FALSE(out.refused);
    EXPECT_GE(out.slot, 3);
    chosen.insert(out.slot);
    EXPECT_EQ(b.tileLetter(b.slotTile(out.slot)), b.answerLetter(out.slot));
    EXPECT_TRUE(b.tile(out.tile).locked);
    EXPECT_EQ(b.activateTile(out.tile).kind, TapKind::Ignored);
    EXPECT_EQ(b.checkInvariants(), "");
    // The same second gives the same choice.
    Board again = start;
    spell(again, "pl");
    // The generator is passed on as the first reveal left it. Getting the same slot again shows
    // that reveal seeds it from the second and ignores its earlier state.
    EXPECT_EQ(again.reveal(random, second).slot, out.slot);
  }
  EXPECT_GT(chosen.size(), 1u);  // not always the first empty slot
}

TEST(Reveal, TakesTheHighestFreeTileAndTintsIt) {
  // Each answer letter has at least two tiles here, so taking the highest can be told from taking
  // the lowest whichever slot is chosen.
  const Board start = findBoard("cat", [](const Board& x) {
    return count(x, "c") >= 2 && count(x, "a") >= 2 && count(x, "t") >= 2;
  });
  for (int second = 1; second <= 20; ++second) {
    Board b = start;
    Random random;
    const RevealOutcome out = b.reveal(random, second);
    EXPECT_EQ(out.fromSlot, 0);
    EXPECT_TRUE(b.tile(out.tile).tinted);
    // tilesWith lists tiles in tile order, so the last entry is the highest-numbered one.
    EXPECT_EQ(out.tile, tilesWith(start, start.answerLetter(out.slot)).back());
  }
}

TEST(Reveal, FallbackMovesTheFirstTileInTheRowThatCarriesTheLetter) {
  // Exactly one tile each of c, a and t; t in slot 1, c in slot 2: only slot 3 is empty, and its t
  // is in slot 1.
  Board b = findBoard("cat", [](const Board& x) {
    return count(x, "c") == 1 && count(x, "a") == 1 && count(x, "t") == 1;
  });
  // This leaves only "a" at home. Slot 3 wants "t", no free tile carries it, and reveal has to
  // take the one already in the row.
  spell(b, "tc");
  const int t = b.slotTile(1);
  Random random;
  // With one slot empty there is nothing to choose, so the second passed here does not affect the
  // result.
  const RevealOutcome out = b.reveal(random, 8);
  EXPECT_EQ(out.slot, 3);
  EXPECT_EQ(out.tile, t);
  EXPECT_EQ(out.fromSlot, 1);
  EXPECT_EQ(b.slotTile(1), 0);
  EXPECT_EQ(b.slotTile(3), t);
  EXPECT_TRUE(b.tile(t).locked);
  // A tile moved within the row is locked but not tinted, unlike one brought from home.
  EXPECT_FALSE(b.tile(t).tinted);
  // Filling slot 3 emptied slot 1, so the row is still not full and no check is made.
  EXPECT_EQ(out.verdict, Verdict::None);
  EXPECT_EQ(b.checkInvariants(), "");
}

TEST(Reveal, FallbackCanEmptyARightSlot) {
  Board b = findBoard("pop", [](const Board& x) { return count(x, "p") == 2; });
  const auto p = tilesWith(b, "p");
  b.activateTile(p[0]);  // slot 1: right
  b.activateTile(p[1]);  // slot 2: wrong (wants o); slot 3 wants p, and no p is free
  Random random;
  const RevealOutcome out = b.reveal(random, 77);
  EXPECT_EQ(out.slot, 3);
  // The row is searched from slot 1, and the first "p" found is taken although it stood in its
  // right place. The row ends with a gap there while slot 3 becomes right.
  EXPECT_EQ(out.fromSlot, 1);
  EXPECT_EQ(out.tile, p[0]);
  EXPECT_EQ(b.slotTile(1), 0);
}

TEST(Reveal, FillingTheLastSlotRunsTheCheck) {
  Board right = makeBoard("cat");
  spell(right, "ca");
  Random random;
  EXPECT_EQ(right.reveal(random, 4).verdict, Verdict::Right);
  EXPECT_EQ(right.puzzleScore(), 100);

  Board wrong = makeBoard("cat");
  // The stranger takes slot 1 and "a" takes slot 2, so slot 3 is the only one left for the reveal.
  wrong.activateTile(freeStranger(wrong));
  spell(wrong, "a");
  const RevealOutcome out = wrong.reveal(random, 4);
  EXPECT_EQ(out.slot, 3);
  EXPECT_EQ(out.verdict, Verdict::Wrong);
  // A wrong row completed by a hint costs a point just as one completed by a tap.
  EXPECT_EQ(wrong.puzzleScore(), 99);
}

// --- solve ---------------------------------------------------------------------------------

TEST(Solve, ClearsTheRowAndRefillsItInTileOrder) {
  Board b = findBoard("book", [](const Board& x) { return count(x, "o") >= 2; });
  const auto o = tilesWith(b, "o");
  Random random;
  b.activateTile(freeStranger(b));   // slot 1: wrong
  b.activateTile(o[1]);              // slot 2: right, but not the first o in tile order
  b.reveal(random, 1);               // locks something
  const auto removed = b.remove(random).tile;

  // The row is read before solving, in slot order, because solve must report the tiles it sends
  // home in that order. The tile locked by the reveal is among them.
  std::vector<int> inRow;
  for (int s = 1; s <= 4; ++s)
    if (b.slotTile(s)) inRow.push_back(b.slotTile(s));
  const SolveOutcome out = b.solve();
  EXPECT_EQ(out.sentHome, inRow);
  EXPECT_TRUE(out.hideWrongBar);
  EXPECT_EQ(out.verdict, Verdict::Right);
  EXPECT_TRUE(b.isSolved());
  // The stranger in slot 1 cost nothing, because the row was never full while it stood there.
  EXPECT_EQ(b.puzzleScore(), 100);
  // The size has to be settled first, since the loop below indexes the list by slot.
  ASSERT_EQ(out.placed.size(), 4u);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(out.placed[static_cast<std::size_t>(s - 1)], b.slotTile(s));
  // The removal above may have taken a spare "b", so only tiles still on the board are considered
  // before picking the first.
  EXPECT_EQ(b.slotTile(1), tilesWith(b, "b", [&](int t) { return !b.tile(t).removed; })[0]);
  EXPECT_EQ(b.slotTile(2), o[0]);
  EXPECT_EQ(b.slotTile(3), o[1]);
  // Solve must not bring a removed tile back into play.
  EXPECT_FALSE(b.tile(removed).isPlaced);
  for (int t = 1; t <= 12; ++t)
    if (b.tile(t).tinted) {
      EXPECT_TRUE(b.tile(t).locked);
    }
  EXPECT_EQ(b.checkInvariants(), "");
}

// Points are lost only when a full row is wrong. None of these hints completes such a row, so the
// score is still 100 at the end.
TEST(Hints, NeverLowerTheScore) {
  Board b = makeBoard("planet");
  Random random;
  b.reorder(random, 1);
  b.remove(random);
  b.reveal(random, 2);
  b.reorder(random, 3);
  b.remove(random);
  EXPECT_EQ(b.solve().verdict, Verdict::Right);
  EXPECT_EQ(b.puzzleScore(), 100);
}

TEST(Hints, CountedOnTheBoard) {
  Board b = makeBoard("cat");
  b.countHint();
  b.countHint();
  EXPECT_EQ(b.hintsThisPuzzle(), 2);
  // The count belongs to one board, so a new board of the same puzzle starts again from 0.
  EXPECT_EQ(makeBoard("cat").hintsThisPuzzle(), 0);
}

// --- the hint bar's decisions --------------------------------------------------------------

TEST(HintBar, DecisionTable) {
  // Two boards cover both states of the row, and each case picks one through rowFull. The coin
  // amounts sit on either side of the prices: 49 and 50, 149 and 150.
  Board open = makeBoard("cat");
  Board full = makeBoard("cat");
  spell(full, "tac");
  const struct {
    Hint hint;
    int coins;
    bool rowFull;
    HintResponse response;
    std::string message;
  } cases[] = {
      {Hint::Reorder, 0, false, HintResponse::CarryOut, ""},
      {Hint::Remove, 49, false, HintResponse::ShortOfCoins, ""},
      {Hint::Remove, 50, false, HintResponse::Confirm, "Remove a letter? (50 coins)"},
      {Hint::Reveal, 50, false, HintResponse::Confirm, "Reveal a letter? (50 coins)"},
      {Hint::Reveal, 50, true, HintResponse::Refuse, "Please clear one or more letters to use Reveal."},
      {Hint::Reveal, 49, true, HintResponse::ShortOfCoins, ""},  // the balance is tested first
      {Hint::Solve, 149, false, HintResponse::ShortOfCoins, ""},
      {Hint::Solve, 150, true, HintResponse::Confirm, "Solve the puzzle? (150 coins)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << hintName(c.hint) << " " << c.coins << (c.rowFull ? " full" : ""));
    const HintDecision d = decideHint(c.hint, c.coins, c.rowFull ? full : open);
    EXPECT_EQ(d.response, c.response);
    EXPECT_EQ(d.message, c.message);
    // The buttons follow from the response alone: two for a question, one for a notice, and none
    // when the hint is carried out or the coins fall short.
    const std::vector<std::string> buttons = c.response == HintResponse::Confirm  ? std::vector<std::string>{"OK", "Cancel"}
                                             : c.response == HintResponse::Refuse ? std::vector<std::string>{"OK"}
                                                                                  : std::vector<std::string>{};
    EXPECT_EQ(d.buttons, buttons);
  }
  // A balance equal to the price is enough.
  EXPECT_TRUE(canAfford(50, 50));
  EXPECT_FALSE(canAfford(49, 50));
  EXPECT_EQ(hintPrice(Hint::Reorder), 0);
  EXPECT_EQ(std::string(noMoreLettersMessage), "Sorry, there are no more letters to remove.");
}

// --- every event keeps the board whole -----------------------------------------------------

TEST(BoardInvariants, HoldThroughRandomPlay) {
  // The answers cover a short word, repeated letters, a space, a two-byte letter and the
  // eleven-letter length that leaves a single filler.
  const std::string answers[] = {"cat", "banana", "ice cream", "fianc\xC3\xA9", "abcdefghijk"};
  for (const std::string& answer : answers)
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      // The moves are drawn from a generator of their own. Reorder and reveal reseed the one they
      // are given from the step number, which would otherwise disturb the sequence of moves.
      Random play(seed);
      Random game;
      Board b = makeBoard(answer, static_cast<int>(seed % 25) + 1, static_cast<int>(seed % 40) + 1);
      for (int step = 0; step < 60 && !b.isSolved(); ++step) {
        // Out of 20 values, 15 tap a tile, 2 remove, and 1 each reorder, reveal and solve. Taps
        // dominate so that the hints meet rows in many states of filling.
        const auto what = play.draw(20);
        if (what <= 15) b.activateTile(static_cast<int>(play.draw(12)));
        else if (what == 16) b.reorder(game, static_cast<std::int64_t>(step));
        else if (what <= 18) b.remove(game);
        else if (what == 19) b.reveal(game, static_cast<std::int64_t>(step));
        else b.solve();
        // Checking after every step, and stopping at the first failure, makes the message name the
        // very step that broke the board.
        ASSERT_EQ(b.checkInvariants(), "") << answer << " seed " << seed << " step " << step;
      }
    }
}

}  // namespace
}  // namespace lm
