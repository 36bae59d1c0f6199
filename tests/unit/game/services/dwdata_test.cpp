// The key-value store on both back-ends: kinds kept, defaults never overwrite, and the file
// back-end's damaged, emptied and unwritable files.
#include "game/services/dwdata.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Documents whose writes can be made to fail, as on a read-only or full disk.
class FlakyDocuments final : public Documents {
 public:
  explicit FlakyDocuments(const std::string& dir) : real_(dir) {}
  bool failWrites = false;
  bool failReads = false;  // as for a file we may not read, or a read error
  std::string path(const std::string& n) const override { return real_.path(n); }
  std::optional<std::string> read(const std::string& n) const override {
    // Only read fails; exists still says the file is there. That difference lets a store tell an
    // unreadable file from a first run.
    return failReads ? std::nullopt : real_.read(n);
  }
  bool exists(const std::string& n) const override { return real_.exists(n); }
  bool writeAtomic(const std::string& n, const std::string& b) override {
    // A failed write never reaches the real folder, so the old file stays exactly as it was.
    return !failWrites && real_.writeAtomic(n, b);
  }
  bool appendLine(const std::string& n, const std::string& l) override { return real_.appendLine(n, l); }
  std::string keepAside(const std::string& n) override { return real_.keepAside(n); }
  // As a page's folder reports a change the browser did not store.
  StoreHealth keepingNow;
  // A default StoreHealth reports no trouble, so a test sees trouble only after it fills
  // keepingNow.
  StoreHealth keeping() const override { return keepingNow; }

 private:
  FolderDocuments real_;
};

// The parameter is a store name: "windows" keeps a JSON file and "none" a SQLite database. Each
// open() builds a new DwData over the same folder, which acts as another launch of the game.
class DwDataTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  FlakyDocuments docs{dir.path};
  SqliteStoreLibrary library{docs};
  std::unique_ptr<DwData> open() { return std::make_unique<DwData>(storeTarget(GetParam()), library, docs); }
};

// The inner block destroys the first store before the second opens, so the values can only come
// from disk. 0.25 is exact in binary, so comparing it for equality is sound.
TEST_P(DwDataTest, FirstRunIsEmptyAndSaveKeepsEveryKind) {
  {
    auto data = open();
    EXPECT_EQ(data->usesFile(), std::string(GetParam()) == "windows");
    EXPECT_FALSE(data->get("coins"));
    data->setIfNew("coins", 500.0);
    data->setIfNew("sound", true);
    data->setIfNew("newsTag", std::string("none"));
    data->setIfNew("ratio", 0.25);
    data->save();
  }
  auto data = open();
  EXPECT_EQ(data->get("coins"), Value(500.0));
  EXPECT_EQ(data->get("sound"), Value(true));
  EXPECT_EQ(data->get("newsTag"), Value(std::string("none")));
  EXPECT_EQ(data->get("ratio"), Value(0.25));
  auto all = data->all();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front().first, "coins");  // sorted by key
}

// setIfNew must ask whether the key is present, not whether its value is true. The second half
// checks that a stored false still counts as present after a reload.
TEST_P(DwDataTest, FalseIsAValueThatSetIfNewLeavesAlone) {
  auto data = open();
  data->set("didReview", false);
  data->setIfNew("didReview", true);
  EXPECT_EQ(data->get("didReview"), Value(false));
  data->save();
  auto again = open();
  again->setIfNew("didReview", true);
  EXPECT_EQ(again->get("didReview"), Value(false));
}

// 0 + 5 gives 5, then 5 - 2 gives 3, which must also be what a new launch reads.
TEST_P(DwDataTest, IncrementCountsAnAbsentKeyAsZero) {
  auto data = open();
  data->increment("level01Score", 5);
  EXPECT_EQ(data->get("level01Score"), Value(5.0));
  data->increment("level01Score", -2);
  data->save();
  EXPECT_EQ(open()->get("level01Score"), Value(3.0));
}

// The first store is still open and holding 20 when the second reads the folder, so the second
// must see the last saved 10.
TEST_P(DwDataTest, UnsavedChangesAreNotOnDisk) {
  auto data = open();
  data->set("coins", 10.0);
  data->save();
  data->set("coins", 20.0);
  EXPECT_EQ(open()->get("coins"), Value(10.0));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DwDataTest, ::testing::Values("windows", "none"));

class DwDataFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  FlakyDocuments docs{dir.path};
  SqliteStoreLibrary library{docs};
  std::string file() const { return dir.path + "/userSettings.json"; }
  void writeFile(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  // Goes through docs, so it gives "<missing>" while failReads is set as well as when there is no
  // file.
  std::string readFile() const { return docs.read("userSettings.json").value_or("<missing>"); }
  std::unique_ptr<DwData> open() { return std::make_unique<DwData>(storeTarget("windows"), library, docs); }
};

// Only the exact lower-case words turn into booleans; "True" and the empty string stay strings.
// The conversion already shows on a value just set, with no save between.
TEST_F(DwDataFileTest, TrueAndFalseStringsReadAsBooleans) {
  struct Case {
    std::string stored;
    Value read;
  } cases[] = {{"true", true}, {"false", false}, {"True", std::string("True")}, {"", std::string("")},
               {"none", std::string("none")}};
  auto data = open();
  for (const Case& c : cases) {
    data->set("k", c.stored);
    EXPECT_EQ(data->get("k"), c.read) << c.stored;
  }
}

// null is valid JSON and counts as an empty store, unlike the array and number in the next test,
// which are treated as damage.
TEST_F(DwDataFileTest, NullFileIsAFreshStart) {
  writeFile("null");
  auto data = open();
  EXPECT_TRUE(data->all().empty());
  data->setIfNew("coins", 500.0);
  data->save();
  EXPECT_EQ(open()->get("coins"), Value(500.0));
}

// "[1,2,3]" and "42" are valid JSON too, but not an object of keys, so they are handled like the
// truncated text.
TEST_F(DwDataFileTest, DamagedFileIsKeptAsideAndPlayStartsFromDefaults) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {{"truncated", "{\"coins\": 12"}, {"empty", ""}, {"array", "[1,2,3]"}, {"number", "42"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.content);
    auto data = open();
    EXPECT_TRUE(data->all().empty());
    EXPECT_FALSE(data->get("coins"));
    // The file has already moved away on opening, before any save could write over it.
    EXPECT_FALSE(fs::exists(file()));
    data->setIfNew("coins", 500.0);
    data->save();
    EXPECT_EQ(open()->get("coins"), Value(500.0));
    fs::remove(file());
  }
  // Each damaged file is still there, under its own name.
  for (int n = 1; n <= 4; ++n) {
    // The suffix counts up instead of reusing a name: four damaged files in one folder give
    // damaged-1 to damaged-4, in the order of the cases.
    std::string aside = dir.path + "/userSettings.json.damaged-" + std::to_string(n);
    ASSERT_TRUE(fs::exists(aside)) << aside;
  }
  std::ifstream first(dir.path + "/userSettings.json.damaged-1");
  std::string kept((std::istreambuf_iterator<char>(first)), {});
  EXPECT_EQ(kept, "{\"coins\": 12");
}

// The file exists but gives no content, so it may hold a good game. Treating it as absent would
// let the save replace the 9999 coins with the default 500.
TEST_F(DwDataFileTest, FileThatCannotBeReadIsKeptAsideNotWrittenOver) {
  writeFile(R"({"coins": 9999})");
  docs.failReads = true;
  auto data = open();
  EXPECT_FALSE(data->get("coins"));
  data->setIfNew("coins", 500.0);
  docs.failReads = false;
  data->save();
  EXPECT_EQ(open()->get("coins"), Value(500.0));
  EXPECT_EQ(docs.read("userSettings.json.damaged-1"), std::string(R"({"coins": 9999})"));
}

// Numbers, strings and booleans are kept, here coins, tag and on; the list, the object and the
// null are dropped without the whole file being taken as damaged.
TEST_F(DwDataFileTest, MembersOfOtherKindsAreSkipped) {
  writeFile(R"({"coins": 7, "list": [1], "obj": {"a": 1}, "nothing": null, "tag": "x", "on": true})");
  auto data = open();
  EXPECT_EQ(data->all().size(), 3u);
  EXPECT_EQ(data->get("coins"), Value(7.0));
  EXPECT_FALSE(data->get("list"));
}

// After the failure the disk still says 500 and memory 450. The last save follows no new set, so
// it shows that a failed save leaves the change waiting to be written.
TEST_F(DwDataFileTest, FailedSaveKeepsTheOldFileAndTheMapAndTheNextSaveWrites) {
  auto data = open();
  data->set("coins", 500.0);
  data->save();
  std::string good = readFile();

  docs.failWrites = true;
  data->set("coins", 450.0);
  data->save();
  EXPECT_EQ(readFile(), good);
  EXPECT_EQ(data->get("coins"), Value(450.0));
  EXPECT_EQ(open()->get("coins"), Value(500.0));

  docs.failWrites = false;
  data->save();
  EXPECT_EQ(open()->get("coins"), Value(450.0));
}

// Replaces the database (and its log) with one made by someone else.
void foreignDatabase(const std::string& db, const char* schema) {
  // SQLite keeps recent writes in the -wal file beside the database, so one left over from the old
  // database must not meet the new one.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(h, schema, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(h);
}

TEST(DwDataLibrary, DamagedDatabaseIsKeptAsideAndPlayStartsFromDefaults) {
  std::string noise;
  // A fixed formula gives the same bytes on every run. The first is 13, not the "S" that opens a
  // SQLite header.
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  struct Case {
    const char* name;
    std::function<void(const std::string& db)> damage;
  } cases[] = {
      {"not a database", [&](const std::string& db) { std::ofstream(db, std::ios::binary) << noise; }},
      {"header kept, pages overwritten",
       [&](const std::string& db) {
         // Opening for both reading and writing keeps the existing content; output alone would
         // truncate the file.
         std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
         // A SQLite header is 100 bytes long, so the file still looks like a database until its
         // pages are read.
         f.seekp(100);
         for (int i = 0; i < 8000; ++i) f.put(static_cast<char>(0xA5));
       }},
      {"a kv table of another shape", [](const std::string& db) { foreignDatabase(db, "CREATE TABLE kv (k TEXT, v TEXT)"); }},
      {"another program's tables", [](const std::string& db) { foreignDatabase(db, "CREATE TABLE notes (body TEXT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    FolderDocuments docs(dir.path);
    SqliteStoreLibrary library(docs);
    {
      // Filled and closed before the damage, so that the damage meets a finished file. If the old
      // data were still read, level7 would be 40 instead of absent.
      DwData data(storeTarget("google"), library, docs);
      for (int i = 0; i < 200; ++i) data.set("level" + std::to_string(i), 40.0);
      data.save();
    }
    const std::string db = dir.path + "/userSettings.sqlite";
    c.damage(db);
    std::uintmax_t damagedSize = fs::file_size(db);
    {
      DwData data(storeTarget("google"), library, docs);
      EXPECT_FALSE(data.get("level7"));
      data.setIfNew("coins", 500.0);
      data.save();
    }
    DwData again(storeTarget("google"), library, docs);
    EXPECT_EQ(again.get("coins"), Value(500.0));
    ASSERT_TRUE(fs::exists(db + ".damaged-1"));
    // An equal size shows that the damaged database itself was moved, and not replaced by a new
    // one or repaired in place.
    EXPECT_EQ(fs::file_size(db + ".damaged-1"), damagedSize);
  }
}

TEST(DwDataLibrary, StoreThatCannotBeOpenedPlaysFromMemoryAndIsTriedAgainAtEverySave) {
  class LateLibrary final : public StoreLibrary {
   public:
    explicit LateLibrary(Documents& docs) : real_(docs) {}
    bool ready = false;
    // why may be null, so it is filled in only when the caller gave one.
    std::unique_ptr<KeyValueStore> open(const std::string& name, std::string* why) override {
      if (ready) return real_.open(name, why);
      if (why) *why = "not yet";
      return nullptr;
    }

   private:
    SqliteStoreLibrary real_;
  };
  TempDir dir;
  FolderDocuments docs(dir.path);
  LateLibrary library(docs);
  DwData data(storeTarget("google"), library, docs);
  EXPECT_TRUE(data.inMemory());
  // 5 + 1 is held in memory as 6 through the failed save. Once the library opens, save writes
  // everything held, not just the sound value set since.
  data.set("coins", 5.0);
  data.increment("coins", 1);
  EXPECT_FALSE(data.save());
  EXPECT_EQ(data.get("coins"), Value(6.0));
  library.ready = true;
  data.set("sound", true);
  EXPECT_TRUE(data.save());
  EXPECT_FALSE(data.inMemory());
  DwData again(storeTarget("google"), library, docs);
  EXPECT_EQ(again.all(), (std::vector<std::pair<std::string, Value>>{{"coins", 6.0}, {"sound", true}}));
}

// A folder that stores its changes somewhere else later (the page's, in the browser): a change it
// could not store makes the store not saving, with the folder's reason and what the player can do,
// told once a run; once the folder stores again, so does the store, with nothing lost.
TEST_F(DwDataFileTest, ChangesTheFolderCouldNotStoreAreToldOnceAndSavedOnceItCan) {
  auto data = open();
  data->set("coins", 500.0);
  data->save();
  // A save that worked leaves nothing to tell.
  EXPECT_FALSE(data->untoldTrouble());

  docs.keepingNow = {"", false, false, "no room", "Free some space."};
  data->set("coins", 450.0);
  data->save();
  const StoreHealth h = data->health();
  EXPECT_FALSE(h.saving);
  EXPECT_EQ(h.why, "no room");
  EXPECT_EQ(h.remedy, "Free some space.");
  ASSERT_TRUE(data->untoldTrouble());
  EXPECT_FALSE(data->untoldTrouble()) << "told once";

  // The next save works again and writes the 450 that the folder could not store before.
  docs.keepingNow = {};
  data->save();
  EXPECT_TRUE(data->health().saving);
  EXPECT_EQ(open()->get("coins"), Value(450.0));
  // The same trouble comes back, but having been told once lasts for the run and is not cleared by
  // the recovery.
  docs.keepingNow = {"", false, false, "no room", ""};
  EXPECT_FALSE(data->untoldTrouble()) << "once a run";
}

}  // namespace
}  // namespace lm
