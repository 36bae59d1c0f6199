// Which tile a key means in keyboard play: plain keys for accented letters, free tiles only,
// Backspace and locked tiles.
#include <gtest/gtest.h>

#include "tests/support/board_testing.h"
#include "game/scenes/puzzle/gameplay_keys.h"

namespace lm {
namespace {

using boardtest::makeBoard;

TEST(PlainKey, AccentedLettersComeFromTheirPlainKey) {
  struct Case {
    const char* character;
    const char* key;
  };
  for (Case c : {Case{"a", "a"}, Case{"z", "z"}, Case{"é", "e"}, Case{"è", "e"}, Case{"ç", "c"}, Case{"É", "e"},
                 Case{"Ç", "c"}, Case{"ñ", "n"}, Case{"ö", "o"}, Case{"ü", "u"}, Case{"ÿ", "y"}, Case{"ß", "s"},
                 Case{" ", "space"}, Case{"÷", "÷"}, Case{"€", "€"}})
    EXPECT_EQ(plainKey(c.character), c.key) << c.character;
}

TEST(TileForKey, TakesTheLowestFreeTileThatCarriesTheLetter) {
  Board b = makeBoard("cliché", 9, 37);
  std::vector<int> accented = boardtest::tilesWith(b, "é");
  ASSERT_EQ(accented.size(), 1u);
  // The e key reaches the é tile among the plain e tiles, in tile order.
  std::vector<int> typed;
  for (int t; (t = tileForKey(b, "e")) != 0 && typed.size() < 12; b.activateTile(t)) typed.push_back(t);
  EXPECT_NE(std::find(typed.begin(), typed.end(), accented[0]), typed.end());
  EXPECT_TRUE(std::is_sorted(typed.begin(), typed.end()));
  b = makeBoard("cliché", 9, 37);
  // Every c tile in turn, lowest first, then none once all are placed.
  std::vector<int> cs = boardtest::tilesWith(b, "c");
  for (int t : cs) {
    EXPECT_EQ(tileForKey(b, "c"), t);
    b.activateTile(t);
  }
  EXPECT_EQ(tileForKey(b, "c"), 0);
  EXPECT_EQ(tileForKey(b, "enter"), 0);
}

TEST(TileForKey, SkipsRemovedAndLockedTiles) {
  Board b = makeBoard("achieve");
  Random random;
  // Remove every unneeded tile; a key for a removed tile's letter finds no other removed one.
  while (b.canRemove()) b.remove(random);
  for (int t = 1; t <= Board::tileCount; ++t) {
    int picked = tileForKey(b, plainKey(b.tileLetter(t)));
    EXPECT_TRUE(picked == 0 || !b.tile(picked).removed) << picked;
  }
  // A revealed tile is locked in its slot: Backspace passes over it.
  RevealOutcome r = b.reveal(random, 1000);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(tileForBackspace(b), 0);
  int other = 0;
  for (int t = 1; t <= Board::tileCount && !other; ++t)
    if (b.isFree(t) && !b.tile(t).locked) other = t;
  b.activateTile(other);
  EXPECT_EQ(tileForBackspace(b), other);
}

}  // namespace
}  // namespace lm
