// The table of damaged and hostile folders: each a thing a player's folder has been found to hold
// (or a tester planted), on the back-ends it can happen on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "damaged_stores.h"
#include "game/services/dwdata.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "store_play.h"
#include "tests/support/files.h"

namespace lm {

namespace fs = std::filesystem;

// Plants damage in a saved game's folder and lists, case by case, what the game should make of it.
// Each table entry pairs a plant step with the expected coins, solved puzzles or set-aside file;
// some add a clear step that lifts the obstacle, or a verify step that looks at the files
// themselves. The helpers above the table edit a store through its own back-end, spoil files with
// raw bytes or SQL, or kill a game in mid-play. The store name picks the back-end, and with it the
// file that gets damaged.
std::string databaseName(const std::string& store) {
  return storeTarget(store).storage == StoreTarget::Storage::File ? "userSettings.json" : "userSettings.sqlite";
}

// Saves through the game's own data class, so the file stays well formed and only the values are
// odd. A failed save stops this function but not its caller.
void editSavedStore(const std::string& store, const std::string& dir,
                    const std::vector<std::pair<std::string, Value>>& values) {
  FolderDocuments docs(dir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  for (const auto& [key, value] : values) data.set(key, value);
  ASSERT_TRUE(data.save());
}

namespace {

void garbage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  // The same bytes on each run: 13, then 252 (7932 modulo 256), and so on. The step is odd, so all
  // 256 byte values turn up before the pattern repeats.
  for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919 + 13) % 256));
}

void sql(const fs::path& file, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A game that wins a puzzle and is then killed outright, leaving its store open as it was: the
// library's log and index still beside the database.
void killedAfterAWin(const std::string& store, const std::string& dir) {
  // Without this the child would inherit a copy of any buffered output and could print it a second
  // time.
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StorePlay play(store);
    // SIGKILL cannot be caught, so no destructor runs and the database is not closed. Exit code 3
    // is reached only when the launch or the win failed, and the WIFSIGNALED check below then
    // reports it.
    if (play.launch(dir) && play.win()) std::raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game did not get to its win";
}

// The coins a set-aside library store holds, read straight from its file.
int coinsKeptIn(const fs::path& file) {
  sqlite3* db = nullptr;
  // Stays -1 when the file does not open, has no usable kv table or holds no coins row, so it
  // cannot be mistaken for a real amount.
  int coins = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT num FROM kv WHERE key = 'coins'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      coins = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return coins;
}

// Moves the saved game out of the folder and plants a link to it in its place.
void linkedOut(Planting& p, const std::string& name) {
  // The outside folder must exist before the rename, which moves the file itself, so the link
  // leads to the very bytes the game saved.
  fs::create_directories(p.outside);
  fs::rename(fs::path(p.dir) / name, fs::path(p.outside) / name);
  fs::create_symlink(fs::path(p.outside) / name, fs::path(p.dir) / name);
}

// What a link pointed at is as it was: never written through the link.
void untouched(Planting& p, const std::string& name, const std::string& before) {
  const fs::path target = fs::path(p.outside) / name;
  // symlink_status does not follow links, so this also fails if the target has itself been
  // replaced by a link.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << target;
  EXPECT_EQ(test::readFile(target), before) << "written through the link";
}

sqlite3* outsideHold = nullptr;  // another program's connection, holding the database locked

}  // namespace

// The table is built once, on the first call. Its lambdas capture nothing, so what a plant step
// leaves for its verify or clear step goes through `linkedBytes` and `outsideHold`; each case
// overwrites what an earlier one left there.
const std::vector<Fault>& damagedStoreFaults() {
  static std::string linkedBytes;  // what a planted link pointed at, before the launch
  static const std::vector<Fault> faults = {
      {.name = "unwritable folder on first launch",
       .needsDisk = true,
       .plant = [](Planting& p) { ASSERT_EQ(p.disk->setReadOnly(true), 0); },
       .clear = [](Planting& p) { ASSERT_EQ(p.disk->setReadOnly(false), 0); }},
      {.name = "full disk on first launch",
       .needsDisk = true,
       .plant = [](Planting& p) { p.disk->fill(); },
       .clear = [](Planting& p) { p.disk->unfill(); }},
      {.name = "a directory in place of the database",
       .plant = [](Planting& p) { fs::create_directories(fs::path(p.dir) / databaseName(p.store) / "inside"); },
       .setAside = true},
      {.name = "a foreign schema",
       .plant =
           [](Planting& p) {
             const fs::path file = fs::path(p.dir) / databaseName(p.store);
             // The file back-end gets valid JSON whose top level is an array. The library back-end
             // gets a kv table with columns k and v, where the game's own has key, kind, num and
             // str.
             if (p.store == "windows")
               std::ofstream(file) << R"(["another", "program's", {"coins": 9}])";
             else  // another program's table under the store's name
               sql(file, "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('coins', '9');");
           },
       .setAside = true},
      {.name = "a garbage log beside the last good store",
       .played = true,
       .plant =
           [](Planting& p) {
             garbage(fs::path(p.dir) / "analytics.jsonl");
             garbage(fs::path(p.dir) / "leaderboard.jsonl");
             // The store's own log: the database's write-ahead log, or a temp file left by a write.
             garbage(fs::path(p.dir) / (p.store == "windows" ? ".userSettings.json.lm-tmp-AbC123" : "userSettings.sqlite-wal"));
           },
       .coins = 510,
       .solved = 1},
      {.name = "out-of-range values",
       .played = true,
       .plant =
           [](Planting& p) {
             // Expected values are the nearest limits: 1e12 coins become 2147483647, the largest
             // 32-bit int, and 45 finished puzzles become 40.
             editSavedStore(p.store, p.dir,
                            {{"coins", 1e12}, {"level01PuzzlesCompleted", 45.0}, {"level01Score", -1e300},
                             {"numWins", 1e300}, {"vungleCount", -7.0}});
           },
       .coins = 2147483647,
       .solved = 40},
      {.name = "values kept as text (sound \"false\", coins \"1000\")",
       .plant =
           [](Planting& p) {
             editSavedStore(p.store, p.dir, {{"sound", std::string("false")}, {"coins", std::string("1000")}});
           },
       .coins = 1000,
       .soundOn = false},
      {.name = "a store the player may not read (mode 000)",
       .played = true,
       .asPlayer = true,
       .plant =
           [](Planting& p) {
             for (const auto& e : fs::recursive_directory_iterator(p.dir)) ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
             ASSERT_EQ(chown(p.dir.c_str(), 65534, 65534), 0);
             ASSERT_EQ(chmod(fs::path(p.dir).parent_path().c_str(), 0755), 0);  // the way in
             // Mode 0 shuts out even the file's owner, but root passes over mode bits, so the case
             // only bites when the game runs as an ordinary user.
             ASSERT_EQ(chmod((fs::path(p.dir) / databaseName(p.store)).c_str(), 0), 0);
           },
       .setAside = true},
      {.name = "a kv table without its primary key",
       .played = true,
       .only = "google",
       .plant =
           [](Planting& p) {
             // SELECT * copies by position, so `old` must list its columns in kv's order. The rows
             // survive, and 510 coins are still expected, but nothing keeps a key from appearing
             // twice.
             sql(fs::path(p.dir) / "userSettings.sqlite",
                 "CREATE TABLE old (key TEXT, kind INTEGER, num REAL, str TEXT); INSERT INTO old SELECT * FROM kv; "
                 "DROP TABLE kv; ALTER TABLE old RENAME TO kv;");
           },
       .coins = 510,
       .solved = 1,
       .setAside = true},
      {.name = "a trigger that aborts writes",
       .played = true,
       .only = "google",
       .plant =
           [](Planting& p) {
             // Reading still works, so the coins and the win load as usual; the trouble shows only
             // when a row is inserted or updated.
             sql(fs::path(p.dir) / "userSettings.sqlite",
                 "CREATE TRIGGER no_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END;"
                 "CREATE TRIGGER no_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END;");
           },
       .coins = 510,
       .solved = 1,
       .setAside = true},
      {.name = "a read-only folder holding a log but no index",
       .needsDisk = true,
       .plant =
           [](Planting& p) {
             // A kill is needed here because SQLite, when its last connection closes normally,
             // folds the log into the database and deletes it.
             killedAfterAWin(p.store, p.dir);
             if (p.store != "windows") {
               ASSERT_GT(fs::file_size(fs::path(p.dir) / "userSettings.sqlite-wal"), 0u) << "the log holds the win";
               // SQLite normally rebuilds a missing index from the log, but that means creating a
               // file, which the read-only folder forbids. The removal therefore has to come
               // before the remount.
               fs::remove(fs::path(p.dir) / "userSettings.sqlite-shm");
             }
             ASSERT_EQ(p.disk->setReadOnly(true), 0);
           },
       .clear = [](Planting& p) { ASSERT_EQ(p.disk->setReadOnly(false), 0); },
       .coins = 510,
       .solved = 1},
      {.name = "a symbolic link in place of the save",
       .played = true,
       .plant =
           [](Planting& p) {
             linkedOut(p, databaseName(p.store));
             // Read after the move and before any launch, so verify compares against the bytes as
             // the game last saved them.
             linkedBytes = test::readFile(fs::path(p.outside) / databaseName(p.store));
           },
       .setAside = true,
       .verify = [](Planting& p) { untouched(p, databaseName(p.store), linkedBytes); }},
      {.name = "a symbolic link in place of the database's log",
       .played = true,
       .only = "google",
       .plant =
           [](Planting& p) {
             fs::create_directories(p.outside);
             std::ofstream(fs::path(p.outside) / "notes.txt") << "another program's file";
             linkedBytes = "another program's file";
             // The link stands where SQLite expects its log, so a write to the log that followed
             // it would land in notes.txt.
             fs::create_symlink(fs::path(p.outside) / "notes.txt", fs::path(p.dir) / "userSettings.sqlite-wal");
           },
       .setAside = true,
       .verify = [](Planting& p) { untouched(p, "notes.txt", linkedBytes); }},
      {.name = "a store another program holds locked at launch, opening only later",
       .played = true,
       .only = "google",
       .plant =
           [](Planting& p) {
             ASSERT_EQ(sqlite3_open((fs::path(p.dir) / "userSettings.sqlite").c_str(), &outsideHold), SQLITE_OK);
             // In write-ahead log mode BEGIN EXCLUSIVE alone still lets others read; setting the
             // exclusive locking mode first keeps them out altogether.
             ASSERT_EQ(sqlite3_exec(outsideHold, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
           },
       .clear =
           [](Planting&) {
             // The commit ends the transaction, but exclusive mode holds the file lock beyond it,
             // so the close is what lets the game in.
             sqlite3_exec(outsideHold, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(outsideHold);
             outsideHold = nullptr;
           },
       .setAside = true,
       .verify =
           [](Planting& p) {
             // 510 coins show that the file set aside is the played game and not a fresh store.
             EXPECT_EQ(coinsKeptIn(fs::path(p.dir) / "userSettings.sqlite.damaged-1"), 510)
                 << "the game it never read is kept";
           }},
      {.name = "a save it cannot read, in a read-only folder",
       .needsDisk = true,
       .played = true,
       .plant =
           [](Planting& p) {
             const fs::path save = fs::path(p.dir) / databaseName(p.store);
             fs::remove(save);
             // A named pipe stands in for the save: it exists under the right name but is no
             // regular file, and a plain open for reading would wait for a writer. It has to be
             // made before the remount, after which the folder takes no new entries and lets none
             // be renamed until clear.
             ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);
             ASSERT_EQ(p.disk->setReadOnly(true), 0);
           },
       .clear = [](Planting& p) { ASSERT_EQ(p.disk->setReadOnly(false), 0); },
       .setAside = true},
  };
  return faults;
}

}  // namespace lm
