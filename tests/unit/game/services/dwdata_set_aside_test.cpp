// Stores the game must not write over, found in play: a database that starts refusing writes,
// and a store that opens only after play began, holding a game this run never read. Each goes
// aside, and the player is told once of each thing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "game/services/dwdata.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

using test::TempDir;

// A database that starts refusing writes while the game runs (a trigger another program added):
// the save that meets it sets it aside and writes everything held into a new one, at once.
TEST(DwDataLibrary, AStoreThatRefusesWritesInPlayGoesAsideAndTheNextSaveKeepsAll) {
  TempDir dir;
  FolderDocuments docs(dir.path);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget("google"), library, docs);
  data.set("coins", 500.0);
  data.set("sound", true);
  ASSERT_TRUE(data.save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path + "/userSettings.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TRIGGER stop BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  data.set("coins", 510.0);
  EXPECT_TRUE(data.save());
  EXPECT_TRUE(data.health().saving);
  EXPECT_EQ(data.health().keptAs, dir.path + "/userSettings.sqlite.damaged-1");
  EXPECT_FALSE(data.health().playsAfresh);
  DwData again(storeTarget("google"), library, docs);
  EXPECT_EQ(again.all(), (std::vector<std::pair<std::string, Value>>{{"coins", 510.0}, {"sound", true}}));
}

// A store that opens only after play began holds a game this run never read: it goes aside,
// never written over, and what was played (from the defaults) is saved in its place. The player
// is told once that progress could not be saved, and once where the old game went.
TEST(DwDataLibrary, AStoreThatOpensLateIsSetAsideNotWrittenOver) {
  class LateLibrary final : public StoreLibrary {
   public:
    explicit LateLibrary(Documents& docs) : real_(docs) {}
    bool ready = false;
    std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why) override {
      if (ready) return real_.open(name, why);
      if (why) *why = "held by another program";
      return nullptr;
    }
    std::string setAside(const std::string& name) override { return real_.setAside(name); }

   private:
    SqliteStoreLibrary real_;
  };
  TempDir dir;
  FolderDocuments docs(dir.path);
  SqliteStoreLibrary plain(docs);
  {
    DwData earlier(storeTarget("google"), plain, docs);
    earlier.set("coins", 1234.0);
    earlier.set("level01PuzzlesCompleted", 17.0);
    ASSERT_TRUE(earlier.save());
  }
  LateLibrary library(docs);
  DwData data(storeTarget("google"), library, docs);
  ASSERT_TRUE(data.inMemory());
  data.setIfNew("coins", 500.0);
  data.setIfNew("level01PuzzlesCompleted", 0.0);
  EXPECT_FALSE(data.save());
  std::optional<StoreHealth> told = data.untoldTrouble();
  ASSERT_TRUE(told);
  EXPECT_FALSE(told->saving);
  EXPECT_EQ(told->why, "held by another program");
  EXPECT_FALSE(data.untoldTrouble()) << "told once";

  library.ready = true;
  data.set("coins", 510.0);
  ASSERT_TRUE(data.save());
  told = data.untoldTrouble();
  ASSERT_TRUE(told) << "where the old game went is news";
  EXPECT_EQ(told->keptAs, dir.path + "/userSettings.sqlite.damaged-1");
  EXPECT_TRUE(told->playsAfresh);
  EXPECT_FALSE(data.untoldTrouble());

  DwData kept(storeTarget("google"), plain, docs);
  EXPECT_EQ(kept.get("coins"), Value(510.0)) << "what was played is saved";
  FolderDocuments asideDocs(dir.path);
  ASSERT_EQ(std::rename((dir.path + "/userSettings.sqlite.damaged-1").c_str(), (dir.path + "/old.sqlite").c_str()), 0);
  SqliteStoreLibrary asideLibrary(asideDocs);
  std::unique_ptr<KeyValueStore> old = asideLibrary.open("old");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->get("coins"), Value(1234.0)) << "the game never read is kept whole";
  EXPECT_EQ(old->get("level01PuzzlesCompleted"), Value(17.0));
}

}  // namespace
}  // namespace lm
