// Saving into a full file system and into a read-only folder: the last good store stays
// loadable, play goes on in memory, and the changes are written once saving works again.
#include <gtest/gtest.h>

#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "platform/backends/null/null_analytics.h"
#include "platform/backends/null/null_audio.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/small_disk.h"

namespace lm {
namespace {

using test::SmallDisk;

const char* const kDiskSize = "size=512k";  // fills in a moment

Content content() {
  Content c;
  for (int level = 0; level < 25; ++level) c.levels.push_back(LevelTable(40, PuzzleEntry{"word", "a clue"}));
  return c;
}

struct Game {
  const StoreTarget& store;
  NullAudio audio;
  NullAnalytics nullAnalytics;
  FolderDocuments docs;
  SqliteStoreLibrary library{docs};
  DwSound sound;
  DwAnalytics analytics;
  DwData data;
  Settings settings;
  Game(const std::string& storeName, const std::string& dir)
      : store(storeTarget(storeName)),
        docs(dir),
        sound(store, audio, audio),
        analytics(store, nullAnalytics),
        data(store, library, docs),
        settings(data, sound, analytics, store, nullptr, "") {
    EXPECT_EQ(settings.init(content()), std::nullopt);
  }
};

// What a fresh start finds on disk.
int storedCoins(const std::string& store, const std::string& dir) {
  FolderDocuments docs(dir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  auto v = data.get("coins");
  return v && std::holds_alternative<double>(*v) ? static_cast<int>(std::get<double>(*v)) : -1;
}

class FaultTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FaultTest, FullDiskKeepsTheLastGoodStoreAndPlayGoesOn) {
  SmallDisk disk(kDiskSize);
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  Game game(GetParam(), disk.data());
  game.settings.savePuzzle(1, 1, 100);
  disk.fill();
  for (int i = 0; i < 20; ++i) game.settings.addCoins(10);
  game.settings.savePuzzle(1, 2, 99);
  EXPECT_EQ(game.settings.coins, 700);
  EXPECT_EQ(game.settings.getLevelInfo(1), std::make_pair(2, 199));
  // Whatever reached the disk is a whole state: the one before the disk filled, or a later one.
  int coins = storedCoins(GetParam(), disk.data());
  EXPECT_TRUE(coins >= 500 && coins <= 700 && coins % 10 == 0) << coins;

  disk.unfill();
  game.settings.incNumOpens();
  EXPECT_EQ(storedCoins(GetParam(), disk.data()), 700);
  Game later(GetParam(), disk.data());
  EXPECT_EQ(later.settings.getLevelInfo(1), std::make_pair(2, 199));
}

TEST_P(FaultTest, ReadOnlyFolderKeepsTheLastGoodStoreAndPlayGoesOn) {
  SmallDisk disk(kDiskSize);
  { Game first(GetParam(), disk.data()); first.settings.addCoins(25); }
  if (disk.setReadOnly(true) != 0) GTEST_SKIP() << "cannot make the folder read-only here";
  {
    Game game(GetParam(), disk.data());
    EXPECT_EQ(game.settings.coins, 525);
    game.settings.useCoins(50);
    game.settings.unlockLevel(3);
    game.settings.savePuzzle(1, 1, 100);
    EXPECT_EQ(game.settings.coins, 475);
    EXPECT_TRUE(game.settings.isLevelOpen(3));
    EXPECT_EQ(game.settings.getLevelInfo(1), std::make_pair(1, 100));
    EXPECT_EQ(game.settings.score, 100);
    EXPECT_EQ(storedCoins(GetParam(), disk.data()), 525);
    // Writable again: the next save writes everything played meanwhile.
    ASSERT_EQ(disk.setReadOnly(false), 0);
    game.settings.incHintsUsed();
  }
  Game later(GetParam(), disk.data());
  EXPECT_EQ(later.settings.coins, 475);
  EXPECT_TRUE(later.settings.isLevelUnlocked(3));
  EXPECT_EQ(later.settings.score, 100);
  EXPECT_EQ(later.settings.getHintsUsed(), 1);
}

// The file back-end holds no file open between saves, so the folder can turn read-only under
// a running game; its changes are written by the first save after the folder is writable again.
TEST(FaultTestFile, FolderTurningReadOnlyMidRunLosesNothingOnceWritable) {
  SmallDisk disk(kDiskSize);
  Game game("windows", disk.data());
  game.settings.addCoins(25);
  if (disk.setReadOnly(true) != 0) GTEST_SKIP() << "cannot make the folder read-only here";
  game.settings.useCoins(50);
  game.settings.unlockLevel(3);
  EXPECT_EQ(game.settings.coins, 475);
  EXPECT_EQ(storedCoins("windows", disk.data()), 525);
  ASSERT_EQ(disk.setReadOnly(false), 0);
  game.settings.incHintsUsed();
  Game later("windows", disk.data());
  EXPECT_EQ(later.settings.coins, 475);
  EXPECT_TRUE(later.settings.isLevelUnlocked(3));
  EXPECT_EQ(later.settings.getHintsUsed(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, FaultTest, ::testing::Values("windows", "none"));

}  // namespace
}  // namespace lm
