// The first launch on a damaged or hostile documents folder, on both back-ends: whatever stands
// where the saved game should be, the game starts playable, from 500 coins with the sound on or
// from the last good progress, a win is paid, and once the fault is gone (or set aside) the next
// save keeps everything for the launch after. Each case prints its figures.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/model/board.h"
#include "game/services/settings.h"
#include "game/services/dwdata.h"
#include "monkey_checks.h"
#include "monkey_game.h"
#include "platform/engine/input/alerts.h"
#include "platform/services/documents_dir.h"
#include "platform/services/sqlite_store.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::SmallDisk;
using test::TempDir;

const char* const stores[] = {"google", "windows"};  // the persistence library's store; the JSON file

std::string databaseName(const std::string& store) {
  return storeTarget(store).storage == StoreTarget::Storage::File ? "userSettings.json" : "userSettings.sqlite";
}

// Values put into the saved game through the game's own store module, as a hand edit would.
void editSavedStore(const std::string& store, const std::string& dir,
                    const std::vector<std::pair<std::string, Value>>& values) {
  FolderDocuments docs(dir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  for (const auto& [key, value] : values) data.set(key, value);
  ASSERT_TRUE(data.save());
}

void garbage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919 + 13) % 256));
}

struct Fault {
  const char* name;
  bool needsDisk;  // a mount of its own (root): read-only or full from the first launch
  bool played;     // a game was played and saved before the fault
  // Before the faulty launch; the disk is given for the cases that need one.
  std::function<void(SmallDisk* disk, const std::string& store, const std::string& dir)> plant;
  // After a first win on the faulty store: the fault goes away, if it can.
  std::function<void(SmallDisk* disk)> clear;
  int coins;   // at the start of the faulty launch
  int solved;  // level 1's puzzles solved then
  bool setAside = false;  // something was renamed *.damaged-1 beside the store
};

const Fault faults[] = {
    {"unwritable folder on first launch", true, false,
     [](SmallDisk* d, const std::string&, const std::string&) { ASSERT_EQ(d->setReadOnly(true), 0); },
     [](SmallDisk* d) { ASSERT_EQ(d->setReadOnly(false), 0); }, 500, 0},
    {"full disk on first launch", true, false, [](SmallDisk* d, const std::string&, const std::string&) { d->fill(); },
     [](SmallDisk* d) { d->unfill(); }, 500, 0},
    {"a directory in place of the database", false, false,
     [](SmallDisk*, const std::string& s, const std::string& dir) {
       fs::create_directories(fs::path(dir) / databaseName(s) / "inside");
     },
     {}, 500, 0, true},
    {"a foreign schema", false, false,
     [](SmallDisk*, const std::string& s, const std::string& dir) {
       const fs::path file = fs::path(dir) / databaseName(s);
       if (s == "windows") {
         std::ofstream(file) << R"(["another", "program's", {"coins": 9}])";
       } else {
         // Another program's table under the store's name.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('coins', '9');",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       }
     },
     {}, 500, 0, true},
    {"a garbage log beside the last good store", false, true,
     [](SmallDisk*, const std::string& s, const std::string& dir) {
       garbage(fs::path(dir) / "analytics.jsonl");
       garbage(fs::path(dir) / "leaderboard.jsonl");
       // The store's own log: the database's write-ahead log, or a temp file left by a write.
       garbage(fs::path(dir) / (s == "windows" ? ".userSettings.json.lm-tmp-AbC123" : "userSettings.sqlite-wal"));
     },
     {}, 510, 1},
    {"out-of-range values", false, true,
     [](SmallDisk*, const std::string& s, const std::string& dir) {
       editSavedStore(s, dir, {{"coins", 1e12}, {"level01PuzzlesCompleted", 45.0}, {"level01Score", -1e300},
                               {"numWins", 1e300}, {"vungleCount", -7.0}});
     },
     {}, 2147483647, 40},
};

class DamagedStores : public ::testing::TestWithParam<const char*> {
 protected:
  std::string store() const { return GetParam(); }

  void launch(const std::string& dir) {
    game_.reset();
    MonkeyLaunch setup;
    setup.store = store();
    setup.dataDir = dir;
    setup.clock = clock_ += 3600;
    game_ = std::make_unique<MonkeyGame>(setup);
    ASSERT_TRUE(game_->start()) << game_->sink.stopped;
  }
  void run(const nlohmann::json& cmd) { game_->run(cmd); }
  void dismissAlerts() {
    for (int i = 0; i < 5 && game_->engine->alerts.active(); ++i) run({{"cmd", "alert"}, {"dismiss", true}});
  }
  // From the hub into level 1, the puzzle spelt with taps, the prize waited for, and on.
  void win() {
    dismissAlerts();
    if (game_->scene() == "mainmenu") run({{"cmd", "tap"}, {"target", "play"}});
    if (game_->scene() == "levelmenu") {
      // Level 1 completed (at 40 from the start in the out-of-range case): on in level 2.
      const bool first = game_->store()["level01IsCompleted"] != true;
      run({{"cmd", "tap"}, {"target", first ? "row:1" : "row:2"}});
    }
    ASSERT_EQ(game_->scene(), "gameplay");
    const std::vector<std::string> answer = splitCharacters(game_->board()["answer"].get<std::string>());
    for (std::size_t s = 0; s < answer.size(); ++s) {
      const nlohmann::json now = game_->board();
      if (now["slots"][s] != 0) continue;
      int pick = 0;
      for (int t = 1; t <= 12 && !pick; ++t)
        if (now["tileLetters"][t - 1] == answer[s] && !now["tiles"][t - 1]["isPlaced"].get<bool>() &&
            !now["tiles"][t - 1]["removed"].get<bool>())
          pick = t;
      ASSERT_NE(pick, 0) << answer[s];
      run({{"cmd", "tap"}, {"target", "tile:" + std::to_string(pick)}});
    }
    ASSERT_TRUE(game_->board()["solved"].get<bool>());
    run({{"cmd", "wait"}, {"ms", 1200}});
    dismissAlerts();
    run({{"cmd", "tap"}, {"target", "continue"}});
    run({{"cmd", "wait"}, {"ms", 100}});
    dismissAlerts();
  }
  int coins() const { return game_->progress()["coins"]; }
  // Level 1's puzzles solved as the game reads them (the only level played here).
  int solved() const { return game_->progress()["puzzlesCompleted"]; }

  std::unique_ptr<MonkeyGame> game_;
  std::int64_t clock_ = 1700000000;
};

TEST_P(DamagedStores, EveryCaseStartsAPlayableGameAndKeepsWhatIsPlayedOnceItCan) {
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<TempDir> folder;
    std::string dir;
    if (f.needsDisk) {
      if (geteuid() != 0) {
        std::printf("damaged_stores %s, %s: skipped, needs root to mount a small tmpfs\n", store().c_str(), f.name);
        continue;
      }
      disk = std::make_unique<SmallDisk>();
      ASSERT_TRUE(disk->mounted());
      dir = disk->data();
    } else {
      folder = std::make_unique<TempDir>("damaged-stores");
      dir = folder->path;
    }
    if (f.played) {
      launch(dir);
      win();
      game_.reset();
    }
    f.plant(disk.get(), store(), dir);
    if (::testing::Test::HasFatalFailure()) return;

    launch(dir);
    const nlohmann::json start = game_->progress();
    EXPECT_EQ(start["coins"], f.coins);
    EXPECT_EQ(game_->store()["sound"], true);
    EXPECT_EQ(solved(), f.solved);
    EXPECT_EQ(checkProgress(start, game_->store()), "");
    win();
    // A count of 40 never marked completed replays puzzle 40; a full purse stays full.
    EXPECT_EQ(coins(), f.coins == Settings::maxCoins ? f.coins : f.coins + 10) << "the prize is paid";
    const int firstWin = coins();
    const bool setAside = fs::exists(fs::path(dir) / (databaseName(store()) + ".damaged-1"));
    EXPECT_EQ(setAside, f.setAside);
    if (f.clear) f.clear(disk.get());
    win();
    const nlohmann::json played = game_->store();
    EXPECT_EQ(readSavedStore(store(), dir), played) << "the next save after the fault kept everything";

    launch(dir);
    EXPECT_EQ(game_->storeAtStart, played) << "a relaunch finds what was played";
    EXPECT_EQ(fs::exists(fs::path(dir) / (databaseName(store()) + ".damaged-2")), false) << "set aside once only";
    std::printf("damaged_stores %s, %s: started with %d coins, sound on, level 1 at %d solved; a win made %d; "
                "after the fault %d coins and %d puzzles solved in all were saved%s; the relaunch found them\n",
                store().c_str(), f.name, start["coins"].get<int>(), f.solved, firstWin, played["coins"].get<int>(),
                solved(), setAside ? ", the old file set aside" : "");
    std::fflush(stdout);
    game_.reset();
    disk.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DamagedStores, ::testing::ValuesIn(stores));

}  // namespace
}  // namespace lm
