// The SQLite store and the documents folder: kinds survive, a locked database fails a save
// without losing the change, the log stays short, and file names cannot leave the folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Exercises the documents folder and the SQLite stores kept in it, with a fresh temporary folder
// for each test. The library opens a store by plain name as a .sqlite file there; set() changes
// what get() answers at once, and save() commits it. To prove that something reached the disk, the
// tests drop the store and open it again.
class StoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  FolderDocuments docs{dir.path};
  SqliteStoreLibrary library{docs};
};

TEST_F(StoreTest, ValuesKeepTheirKindAcrossReopen) {
  // Picked so that a lost kind would show: 0.0 beside false, and the text "1" beside true. The
  // quotes would break a statement made by pasting the value in.
  const std::vector<std::pair<std::string, Value>> values = {
      {"n", 3.5}, {"zero", 0.0}, {"t", true}, {"f", false}, {"s", std::string("it's \"quoted\"; DROP TABLE kv")},
      {"empty", std::string()}, {"1", std::string("1")}};
  {
    auto store = library.open("userSettings");
    ASSERT_TRUE(store);
    for (const auto& [k, v] : values) store->set(k, v);
    store->save();
  }
  auto store = library.open("userSettings");
  ASSERT_TRUE(store);
  for (const auto& [k, v] : values) EXPECT_EQ(store->get(k), v) << k;
  EXPECT_EQ(store->all().size(), values.size());
}

TEST_F(StoreTest, StoreNamesThatLeaveTheFolderAreRefused) {
  EXPECT_EQ(library.open("../elsewhere"), nullptr);
  EXPECT_EQ(library.open("a/b"), nullptr);
  EXPECT_EQ(library.open(""), nullptr);
  // Each call refuses in its own way: open() gives null, path() an empty string and writeAtomic()
  // false.
  EXPECT_EQ(docs.path(".."), "");
  EXPECT_FALSE(docs.writeAtomic("../x.json", "{}"));
  EXPECT_FALSE(fs::exists(fs::path(dir.path).parent_path() / "x.json"));
}

TEST_F(StoreTest, SaveThatCannotCommitKeepsTheChangeForTheNextSave) {
  auto store = library.open("userSettings");
  ASSERT_TRUE(store);
  store->set("coins", 500.0);
  store->save();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path + "/userSettings.sqlite").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->set("coins", 450.0);
  store->save();  // the other writer holds the lock: this commit fails
  EXPECT_EQ(store->get("coins"), Value(450.0));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set between the two saves, so 450 can reach the disk only if the failed save kept
  // it as unsaved.
  store->save();
  // Lets go of the store first, so the value below is read from the file and not from this
  // object's memory.
  store.reset();
  EXPECT_EQ(library.open("userSettings")->get("coins"), Value(450.0));
}

TEST_F(StoreTest, TheLogIsCheckpointedAndStaysShort) {
  auto store = library.open("userSettings");
  ASSERT_TRUE(store);
  for (int i = 0; i < 120; ++i) store->set("key" + std::to_string(i), static_cast<double>(i));
  store->save();
  for (int i = 0; i < 1200; ++i) {
    store->set("key" + std::to_string(i % 120), static_cast<double>(i));
    store->save();
  }
  // Measured while the store is still open, because SQLite removes the log when the last
  // connection closes. The 16 spare pages leave room for the log's own headers and a commit that
  // runs past the threshold.
  auto wal = fs::file_size(dir.path + "/userSettings.sqlite-wal");
  // A page is 4 KiB; without checkpoints the log would hold one frame per commit (> 4.8 MB).
  EXPECT_LT(wal, 4096u * (SqliteStoreLibrary::checkpointPages + 16));
}

TEST_F(StoreTest, DocumentsReplaceWholeFilesAndSetDamagedOnesAside) {
  EXPECT_EQ(docs.read("a.json"), std::nullopt);
  ASSERT_TRUE(docs.writeAtomic("a.json", "one"));
  ASSERT_TRUE(docs.writeAtomic("a.json", "two"));
  EXPECT_EQ(docs.read("a.json"), "two");
  // Moves the file away under the first free number, so the next damaged copy becomes 2 and the
  // first keeps its text.
  EXPECT_EQ(docs.keepAside("a.json"), "a.json.damaged-1");
  ASSERT_TRUE(docs.writeAtomic("a.json", "three"));
  EXPECT_EQ(docs.keepAside("a.json"), "a.json.damaged-2");
  EXPECT_EQ(docs.read("a.json.damaged-1"), "two");
  EXPECT_EQ(docs.keepAside("a.json"), "");  // nothing left to set aside
  ASSERT_TRUE(docs.appendLine("log.jsonl", "{}"));
  ASSERT_TRUE(docs.appendLine("log.jsonl", "[]"));
  EXPECT_EQ(docs.read("log.jsonl"), "{}\n[]\n");
  // No temp file is left beside them.
  for (const auto& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().find(".lm-tmp-"), std::string::npos) << e.path();
}

TEST_F(StoreTest, TempFilesOfAKilledRunAreRemovedAtStart) {
  std::string stale = dir.path + "/.userSettings.json.lm-tmp-abc123";
  ASSERT_TRUE(docs.writeAtomic("keep.json", "{}"));
  { std::ofstream(stale) << "half"; }
  // A second object on the same folder acts as the next start. The stale file was planted after
  // docs was built, so it is this constructor that removes it.
  FolderDocuments again(dir.path);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(again.read("keep.json"), "{}");
}

}  // namespace
}  // namespace lm
