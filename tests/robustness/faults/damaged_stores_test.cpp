// The first launch on a damaged or hostile documents folder, on both back-ends: whatever stands
// where the saved game should be, the game starts playable, from 500 coins with the sound on or
// from the last good progress; what it could not read or cannot write is set aside, never written
// over; a win is paid, and once the fault is gone (or set aside) the next save keeps everything
// for the launch after. Each case prints its figures.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "damaged_stores.h"
#include "game/services/settings.h"
#include "monkey_checks.h"
#include "store_play.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::SmallDisk;
using test::TempDir;

const char* const stores[] = {"google", "windows"};  // the persistence library's store; the JSON file

class DamagedStores : public ::testing::TestWithParam<const char*> {
 protected:
  std::string store() const { return GetParam(); }
  // The faulty launch and everything after it.
  void afterThePlanting(const Fault& f, Planting& at);
};

void DamagedStores::afterThePlanting(const Fault& f, Planting& at) {
  StorePlay play(store());
  const std::string& dir = at.dir;
  ASSERT_TRUE(play.launch(dir)) << play.game->sink.stopped;
  const nlohmann::json start = play.game->progress();
  EXPECT_EQ(start["coins"], f.coins);
  EXPECT_EQ(play.game->store()["sound"], f.soundOn);
  EXPECT_EQ(play.solved(), f.solved);
  EXPECT_EQ(checkProgress(start, play.game->store()), "");
  ASSERT_TRUE(play.win());
  // A count of 40 never marked completed replays puzzle 40; a full purse stays full.
  EXPECT_EQ(play.coins(), f.coins == Settings::maxCoins ? f.coins : f.coins + 10) << "the prize is paid";
  const int firstWin = play.coins();
  if (f.clear) f.clear(at);
  ASSERT_TRUE(play.win());
  const nlohmann::json played = play.game->store();
  EXPECT_EQ(readSavedStore(store(), dir), played) << "the next save after the fault kept everything";
  const bool setAside = fs::exists(fs::symlink_status(fs::path(dir) / (databaseName(store()) + ".damaged-1")));
  EXPECT_EQ(setAside, f.setAside);
  const std::string told = play.titles;

  ASSERT_TRUE(play.launch(dir));
  EXPECT_EQ(play.game->storeAtStart, played) << "a relaunch finds what was played";
  EXPECT_FALSE(fs::exists(fs::path(dir) / (databaseName(store()) + ".damaged-2"))) << "set aside once only";
  if (f.verify) f.verify(at);
  std::printf("damaged_stores %s, %s: started with %d coins, sound %s, level 1 at %d solved; a win made %d; "
              "after the fault %d coins and %d puzzles solved in all were saved%s%s; the relaunch found them\n",
              store().c_str(), f.name, start["coins"].get<int>(), f.soundOn ? "on" : "off", f.solved, firstWin,
              played["coins"].get<int>(), play.solved(), setAside ? ", the old file set aside" : "",
              told.find("Saved Game Set Aside") != std::string::npos ? ", the player told where"
              : told.find("Progress Not Saved") != std::string::npos ? ", the player told it could not be saved"
                                                                       : "");
  std::fflush(stdout);
}

TEST_P(DamagedStores, EveryCaseStartsAPlayableGameAndKeepsWhatIsPlayedOnceItCan) {
  for (const Fault& f : damagedStoreFaults()) {
    SCOPED_TRACE(f.name);
    if (f.only && store() != f.only) {
      std::printf("damaged_stores %s, %s: not a fault the %s can have\n", store().c_str(), f.name,
                  store() == "windows" ? "JSON file" : "library's store");
      continue;
    }
    if ((f.needsDisk || f.asPlayer) && geteuid() != 0) {
      std::printf("damaged_stores %s, %s: skipped, needs root\n", store().c_str(), f.name);
      continue;
    }
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<TempDir> folder;
    Planting at;
    at.store = store();
    if (f.needsDisk) {
      disk = std::make_unique<SmallDisk>();
      ASSERT_TRUE(disk->mounted());
      at.disk = disk.get();
      at.dir = disk->data();
      at.outside = disk->dir() + "/outside";
    } else {
      folder = std::make_unique<TempDir>("damaged-stores");
      at.dir = folder->path + "/data";
      at.outside = folder->path + "/outside";
      fs::create_directories(at.dir);
    }
    if (f.played) {
      StorePlay play(store());
      ASSERT_TRUE(play.launch(at.dir));
      ASSERT_TRUE(play.win());
    }
    f.plant(at);
    if (::testing::Test::HasFatalFailure()) return;
    if (!f.asPlayer) {
      afterThePlanting(f, at);
      continue;
    }
    // As a player: root reads a file of any mode.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Whatever happens here ends here: the child must never go on to run the other tests.
      int result = 2;
      try {
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
          afterThePlanting(f, at);
          result = ::testing::Test::HasFailure() ? 1 : 0;
        }
      } catch (const std::exception& e) {
        std::printf("the launch as a player threw: %s\n", e.what());
        result = 3;
      }
      std::fflush(stdout);
      _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the launch as a player failed (see above)";
  }
}

// Two games on one folder (a double click): the second is turned away before it reads or writes
// anything, the first plays on and keeps all it plays; and a game killed outright while it holds
// the folder leaves it free for the next at once.
TEST_P(DamagedStores, ASecondGameOnTheFolderIsTurnedAwayAndNothingIsLost) {
  TempDir folder("two-games");
  const std::string dir = folder.path;
  StorePlay first(store());
  ASSERT_TRUE(first.launch(dir));
  ASSERT_TRUE(first.win());
  const fs::path inFlight = fs::path(dir) / ".userSettings.json.lm-tmp-Zz9876";
  std::ofstream(inFlight) << "the first game's save on its way";

  StorePlay second(store());
  EXPECT_FALSE(second.launch(dir)) << "a second game started on a folder another plays on";
  const std::string stopped = second.game->sink.stopped;
  EXPECT_NE(stopped.find("already running on this data folder"), std::string::npos) << stopped;
  EXPECT_TRUE(fs::exists(inFlight)) << "the second game tidied the first one's files away";
  second.game.reset();

  ASSERT_TRUE(first.win());
  const nlohmann::json played = first.game->store();
  EXPECT_EQ(readSavedStore(store(), dir), played);
  ASSERT_TRUE(first.launch(dir));
  EXPECT_EQ(first.game->storeAtStart, played) << "what the first game played is all there";
  const int solvedThen = first.solved();
  first.game.reset();

  // Killed while it holds the folder, just after a win.
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StorePlay doomed(store());
    if (doomed.launch(dir) && doomed.win()) std::raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  StorePlay next(store());
  ASSERT_TRUE(next.launch(dir)) << "the folder of a killed game is free at once";
  EXPECT_EQ(next.solved(), solvedThen + 1) << "the killed game's win was kept";
  std::printf("damaged_stores %s, a second game on the folder: turned away (\"%s\"); the first played on to %d "
              "coins and %d puzzles solved, all kept; after a game was killed holding the folder the next "
              "started at once and found %d solved\n",
              store().c_str(), stopped.c_str(), played["coins"].get<int>(), solvedThen, next.solved());
  std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DamagedStores, ::testing::ValuesIn(stores));

}  // namespace
}  // namespace lm
