// Faults during play: the documents folder fills up, or turns read-only, while a whole game is
// being played on it. Play goes on in memory (taps, wins, prizes, hints), nothing crashes, what is
// on disk stays a loadable store with every value of its kind, and once the fault is gone the next
// save writes everything, as a relaunch on the same folder shows. Play that ends at once after a
// win keeps all the win gave, and a save changed under the game by another program loses nothing.
#include <gtest/gtest.h>
#include <errno.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/model/board.h"
#include "monkey_checks.h"
#include "monkey_game.h"
#include "platform/engine/input/alerts.h"
#include "tests/support/small_disk.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

using test::SmallDisk;

// The two back-ends: the persistence library's store, and the JSON file of windows.
const char* const stores[] = {"google", "windows"};

class FaultsPlay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs for the documents folder";
    disk_ = std::make_unique<SmallDisk>();
    if (!disk_->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  void TearDown() override {
    game_.reset();
    disk_.reset();
  }

  std::string store() const { return GetParam(); }

  void launch() {
    game_.reset();
    MonkeyLaunch setup;
    setup.store = store();
    setup.dataDir = disk_->data();
    setup.clock = clock_;
    game_ = std::make_unique<MonkeyGame>(setup);
    ASSERT_TRUE(game_->start()) << game_->sink.stopped;
  }
  void run(const nlohmann::json& cmd) { game_->run(cmd); }
  void dismissAlerts() {
    for (int i = 0; i < 5 && game_->engine->alerts.active(); ++i) run({{"cmd", "alert"}, {"dismiss", true}});
  }
  void toPuzzle() {
    dismissAlerts();
    run({{"cmd", "tap"}, {"target", "play"}});
    run({{"cmd", "tap"}, {"target", "row:1"}});
    ASSERT_EQ(game_->scene(), "gameplay");
  }
  // Spells the answer with taps, lets the prize and any prompt come, and goes on.
  void solveAndGoOn() {
    const nlohmann::json b = game_->board();
    ASSERT_FALSE(b.is_null());
    // Slot by slot: a revealed letter already stands in its slot; a tap fills the first empty one.
    const std::vector<std::string> answer = splitCharacters(b["answer"].get<std::string>());
    for (std::size_t s = 0; s < answer.size(); ++s) {
      const nlohmann::json now = game_->board();
      if (now["slots"][s] != 0) continue;
      int pick = 0;
      for (int t = 1; t <= 12 && !pick; ++t) {
        const auto& tile = now["tiles"][t - 1];
        if (now["tileLetters"][t - 1] == answer[s] && !tile["isPlaced"].get<bool>() && !tile["removed"].get<bool>())
          pick = t;
      }
      ASSERT_NE(pick, 0) << answer[s];
      run({{"cmd", "tap"}, {"target", "tile:" + std::to_string(pick)}});
    }
    ASSERT_TRUE(game_->board()["solved"].get<bool>());
    run({{"cmd", "wait"}, {"ms", 1200}});
    dismissAlerts();
    run({{"cmd", "tap"}, {"target", "continue"}});
    run({{"cmd", "wait"}, {"ms", 100}});
    dismissAlerts();
    ASSERT_EQ(game_->scene(), "gameplay");
  }
  // The reveal hint, confirmed: spends coins.
  void reveal() {
    run({{"cmd", "tap"}, {"target", "reveal"}});
    ASSERT_TRUE(game_->engine->alerts.active());
    run({{"cmd", "alert"}, {"button", 1}});
    run({{"cmd", "wait"}, {"ms", 500}});
  }
  int coins() const { return game_->progress()["coins"]; }
  int solved() const { return game_->progress()["puzzlesCompleted"]; }

  // What a fresh launch would find: a store that loads, with every value of its kind.
  nlohmann::json loadable(const std::string& when) {
    nlohmann::json disk = readSavedStore(store(), disk_->data());
    EXPECT_EQ(checkStore(disk), "") << when << ": " << disk.dump();
    return disk;
  }
  void expectEverythingSaved(const std::string& when) {
    nlohmann::json disk = loadable(when);
    EXPECT_EQ(disk, game_->store()) << when;
  }
  void say(const std::string& line) {
    std::printf("faults_play %s: %s\n", store().c_str(), line.c_str());
    std::fflush(stdout);
  }
  // Plays through the fault: two wins with their prizes, a hint, the rules checked throughout.
  void playThroughFault(const std::string& fault) {
    const int coins0 = coins(), solved0 = solved();
    const nlohmann::json before = game_->store();
    for (int i = 0; i < 2; ++i) {
      solveAndGoOn();
      nlohmann::json disk = loadable(fault + ", win " + std::to_string(i + 1));
      say(fault + ": won puzzle " + std::to_string(solved()) + ", coins in memory " + std::to_string(coins()) +
          ", on disk " + disk["coins"].dump() + (disk == game_->store() ? " (written)" : " (the last good store)"));
    }
    reveal();
    EXPECT_EQ(solved(), solved0 + 2);
    EXPECT_EQ(coins(), coins0 + 2 * 10 - 50) << "the prizes and the hint are in memory";
    EXPECT_EQ(checkProgress(game_->progress(), game_->store()), "");
    EXPECT_EQ(checkBoard(game_->board(), Screen{game_->engine->contentWidth, game_->engine->contentHeight}, true), "");
    nlohmann::json disk = loadable(fault + ", after the hint");
    say(fault + ": revealed a letter, coins in memory " + std::to_string(coins()) + ", on disk " +
        disk["coins"].dump() + "; the store on disk loads" +
        (disk == before ? " and is the one from before the fault" : ""));
  }
  // After the fault: one more change saves all, and a relaunch finds it.
  void afterFault(const std::string& how) {
    solveAndGoOn();
    expectEverythingSaved(how + ", the next save");
    const nlohmann::json played = game_->store();
    clock_ += 60;
    launch();
    EXPECT_EQ(game_->storeAtStart, played) << "a relaunch finds what was played";
    say(how + ": the next save wrote everything (coins " + played["coins"].dump() + ", " +
        std::to_string(solved()) + " puzzles solved); a relaunch finds it all: nothing was lost");
  }

  std::unique_ptr<SmallDisk> disk_;
  std::unique_ptr<MonkeyGame> game_;
  std::int64_t clock_ = 1700000000;
};

TEST_P(FaultsPlay, FullDiskDuringPlayLosesNothingOnceSpaceIsFreed) {
  launch();
  toPuzzle();
  solveAndGoOn();
  expectEverythingSaved("before the disk filled");
  const long filled = disk_->fill();
  say("filled the documents disk (" + std::to_string(filled) + " bytes of filler, " +
      std::to_string(disk_->freeBytes()) + " free)");
  playThroughFault("disk full");
  disk_->unfill();
  afterFault("space freed");
}

TEST_P(FaultsPlay, ReadOnlyFolderDuringPlayLosesNothingOnceWritable) {
  launch();
  toPuzzle();
  solveAndGoOn();
  expectEverythingSaved("before the folder turned read-only");
  int err = disk_->setReadOnly(true);
  if (err == EBUSY) {
    // The library keeps its database open for writing, and the kernel will not turn a file system
    // read-only under an open writer: the folder can only be read-only from a launch on.
    say(std::string("read-only remount under the running game refused (") + std::strerror(err) +
        "): the store holds its database open; relaunching on the read-only folder instead");
    const nlohmann::json played = game_->store();
    game_.reset();
    ASSERT_EQ(disk_->setReadOnly(true), 0);
    launch();
    EXPECT_EQ(game_->storeAtStart, played) << "a read-only folder still loads the saved game";
    toPuzzle();
  } else {
    ASSERT_EQ(err, 0) << std::strerror(err);
    say("remounted the documents folder read-only under the running game");
  }
  playThroughFault("read-only");
  ASSERT_EQ(disk_->setReadOnly(false), 0);
  afterFault("writable again");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, FaultsPlay, ::testing::ValuesIn(stores));

// Spells the answer of the puzzle on screen with taps, and no time passes.
void spellTheAnswer(MonkeyGame& game) {
  const std::vector<std::string> answer = splitCharacters(game.board()["answer"].get<std::string>());
  for (std::size_t s = 0; s < answer.size(); ++s) {
    const nlohmann::json now = game.board();
    for (int t = 1; t <= 12; ++t) {
      if (now["tileLetters"][t - 1] != answer[s] || now["tiles"][t - 1]["isPlaced"].get<bool>()) continue;
      game.run({{"cmd", "tap"}, {"target", "tile:" + std::to_string(t)}});
      break;
    }
  }
}

// Quitting right after a win, before the prize line shows: the game ended (a closed window, the
// end of a script), or the process killed outright (a signal). What the win saved must hold the
// prize with the solve, whichever moment the end comes at.
class QuickExit : public ::testing::TestWithParam<const char*> {
 protected:
  std::unique_ptr<MonkeyGame> launch(const std::string& dir) {
    MonkeyLaunch setup;
    setup.store = GetParam();
    setup.dataDir = dir;
    auto game = std::make_unique<MonkeyGame>(setup);
    EXPECT_TRUE(game->start()) << game->sink.stopped;
    return game;
  }
  // Into level 1's first puzzle and solved; true when the win is on screen.
  bool win(MonkeyGame& game) {
    for (int i = 0; i < 5 && game.engine->alerts.active(); ++i) game.run({{"cmd", "alert"}, {"dismiss", true}});
    game.run({{"cmd", "tap"}, {"target", "play"}});
    game.run({{"cmd", "tap"}, {"target", "row:1"}});
    if (game.scene() != "gameplay") return false;
    spellTheAnswer(game);
    return game.board()["solved"].get<bool>();
  }
};

TEST_P(QuickExit, AWinsPrizeIsKeptWhateverEndsThePlayRightAfter) {
  for (const char* how : {"the game ended", "the process killed"}) {
    SCOPED_TRACE(how);
    test::TempDir folder("quick-exit");
    if (std::string(how) == "the game ended") {
      auto game = launch(folder.path);
      ASSERT_TRUE(win(*game));
    } else {
      // The child plays and is killed by a signal the moment the puzzle is solved: nothing runs
      // after it, not even the 750 ms of the prize line.
      std::fflush(stdout);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        auto game = launch(folder.path);
        if (win(*game)) std::raise(SIGKILL);
        _exit(3);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to the win";
    }
    auto again = launch(folder.path);
    EXPECT_EQ(again->storeAtStart["level01PuzzlesCompleted"], 1);
    EXPECT_EQ(again->storeAtStart["coins"], 510) << "the prize is saved with the solve";
    std::printf("faults_play %s: quit right after a win (%s): the relaunch found level 1 at %s solved and %s coins\n",
                GetParam(), how, again->storeAtStart["level01PuzzlesCompleted"].dump().c_str(),
                again->storeAtStart["coins"].dump().c_str());
    std::fflush(stdout);
  }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, QuickExit, ::testing::ValuesIn(stores));

// Another program changes the saved game under the running one: the library's database gets a
// trigger that aborts every write, or a link to another program's file replaces the save file.
// The next save neither fails for good nor writes through the link: the database goes aside and
// everything held is written in a new one; the link is replaced, its target left as it was.
class HostileChangeInPlay : public QuickExit {};

TEST_P(HostileChangeInPlay, TheNextSaveKeepsEverythingAndWritesNothingElsewhere) {
  test::TempDir folder("hostile-in-play");
  const std::string dir = folder.path + "/data", other = folder.path + "/notes.txt";
  std::filesystem::create_directories(dir);
  std::ofstream(other) << "another program's file";
  auto game = launch(dir);
  ASSERT_TRUE(win(*game));
  game->run({{"cmd", "wait"}, {"ms", 1200}});
  game->run({{"cmd", "tap"}, {"target", "continue"}});
  const bool library = std::string(GetParam()) != "windows";
  if (library) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/userSettings.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;"
                           "CREATE TRIGGER no_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  } else {
    std::filesystem::remove(dir + "/userSettings.json");
    std::filesystem::create_symlink(other, dir + "/userSettings.json");
  }
  spellTheAnswer(*game);
  ASSERT_TRUE(game->board()["solved"].get<bool>());
  const nlohmann::json played = game->store();
  EXPECT_EQ(readSavedStore(GetParam(), dir), played) << "the save after the change kept everything";
  EXPECT_EQ(test::readFile(other), "another program's file") << "written through the link";
  EXPECT_EQ(std::filesystem::exists(dir + "/userSettings.sqlite.damaged-1"), library);
  game.reset();
  auto again = launch(dir);
  EXPECT_EQ(again->storeAtStart, played) << "a relaunch finds it all";
  std::printf("faults_play %s: %s during play: the next save kept everything (coins %s, level 1 at %s solved)%s; "
              "a relaunch found it all\n",
              GetParam(), library ? "a trigger that aborts writes added" : "a link planted in place of the save",
              played["coins"].dump().c_str(), played["level01PuzzlesCompleted"].dump().c_str(),
              library ? ", the refusing database set aside" : ", the link replaced and its target untouched");
  std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, HostileChangeInPlay, ::testing::ValuesIn(stores));

}  // namespace
}  // namespace lm
