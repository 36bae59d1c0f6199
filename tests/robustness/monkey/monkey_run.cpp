// The monkey's run loop: launches, events, checks, and the report of a broken rule or a crash.
#include "monkey_run.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <sstream>

#include "game/services/dwdata.h"
#include "monkey_checks.h"
#include "monkey_game.h"
#include "monkey_player.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/store_keys.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Plays the game through several launches on one temporary folder until the event count is reached
// or a rule breaks. Run owns the state that outlives a launch: the generators, the clock, the
// store the last launch left and the move history. Each launch builds a MonkeyGame, then loops
// over asking the player for a command, running it and checking the rules. fail() turns a broken
// rule into the report text, and a text that is not empty ends the loops. The same history is
// reachable through a global pointer, so a crash can print it too.
#define LM_MONKEY_ASAN 1
#endif

namespace lm {

namespace {

using test::levelKey;

constexpr std::size_t historyLength = 30;

// What a crash handler prints: the run and its last moves, kept as ready text.
struct CrashNote {
  std::string head;
  std::deque<std::string> moves;
};
// A signal handler receives only the signal number, so the note has to be found through a global.
// Null means that no run is armed.
CrashNote* crashNote = nullptr;

void writeNote() {
  if (!crashNote) return;
  // Writes straight to descriptor 2, so no text is left in a stdio buffer when the process dies.
  auto put = [](const std::string& s) { (void)!write(2, s.data(), s.size()); };
  put("\nmonkey: crashed in " + crashNote->head + "; the last moves:\n");
  for (const std::string& m : crashNote->moves) put("  " + m + "\n");
}

void onCrash(int sig) {
  writeNote();
  // With the default action back in place, raising the signal again ends the process by that same
  // signal, so whoever started it still sees a crash.
  signal(sig, SIG_DFL);
  raise(sig);
}

void armCrashNote(CrashNote* note) {
  // The note is borrowed: its owner must disarm with null before the note is destroyed.
  crashNote = note;
#ifdef LM_MONKEY_ASAN
  // The sanitizer can end the process after its own report without one of the signals below, so it
  // gets the printer as a death callback.
  __sanitizer_set_death_callback(note ? writeNote : nullptr);
#endif
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, note ? onCrash : SIG_DFL);
}

// A player who has been here before: some levels far on, a balance near a price, prompts and
// tutorial seen or not, the video cap nearly reached. Written through the game's store module.
void seedStore(const std::string& store, const std::string& dir, Random& r, std::int64_t clock) {
  FolderDocuments docs(dir);
  SqliteStoreLibrary library(docs);
  DwData data(storeTarget(store), library, docs);
  static const int balances[] = {0, 5, 49, 50, 99, 149, 150, 499, 500, 1000, 99999};
  // The draws come from the run's own generator. Adding, dropping or reordering one changes what
  // follows for a given seed, the later launches included.
  auto flag = [&r](int percent) { return Value(r.draw(100) <= percent); };
  auto number = [](std::int64_t n) { return Value(static_cast<double>(n)); };
  data.set("sound", flag(80));
  data.set("coins", number(balances[r.draw(11) - 1]));
  data.set("puzzlesCompleted", number(0));
  data.set("numWins", number(r.draw(60) - 1));
  data.set("didReview", flag(30));
  data.set("totalTime", number(r.draw(100000) - 1));
  data.set("hintsUsed", number(r.draw(50) - 1));
  data.set("submittedNewsletter", flag(30));
  data.set("numNews", number(r.draw(4) - 1));
  data.set("newsTag", Value(std::string(r.draw(2) == 1 ? "none" : "tag1")));
  data.set("numOpens", number(r.draw(6) - 1));
  data.set("showedTutorial", flag(70));
  // The day is either 0 or the launch clock in whole days: 1700000000 / 86400 gives 19675.
  data.set("vungleDay", number(r.draw(2) == 1 ? 0 : clock / 86400));
  data.set("vungleCount", number(r.draw(11) - 1));
  if (r.draw(2) == 1) data.set("showedContinue", number(1));
  for (int level = 1; level <= 25; ++level) {
    const int roll = static_cast<int>(r.draw(100));
    // 60 in 100 levels are untouched, 15 have 0 to 40 puzzles solved, and 25 are at or near the
    // end with 37 to 40.
    const int solved = roll <= 60 ? 0 : roll <= 75 ? static_cast<int>(r.draw(41)) - 1 : 36 + static_cast<int>(r.draw(4));
    // A completed level that was reset, or a count gone back to 0 with the score kept, as an
    // edited save may hold it.
    const bool completed = solved == 40 || r.draw(100) <= 5;
    data.set(levelKey(level, "PuzzlesCompleted"), number(completed && solved < 40 && r.draw(2) == 1 ? 0 : solved));
    // The score follows the drawn count at 80 to 100 points a puzzle, even where the saved count
    // was set to 0: 38 solved at 90 points keeps 3420.
    data.set(levelKey(level, "Score"), number(solved * (80 + r.draw(21) - 1)));
    data.set(levelKey(level, "IsUnlocked"), flag(8));
    data.set(levelKey(level, "IsCompleted"), Value(completed));
  }
  data.save();
}

struct Device {
  const char* model;
  int width, height;
};
constexpr Device devices[] = {{"Desktop", 640, 960}, {"iPhone", 640, 1136}, {"iPad", 768, 1024},
                              {"Desktop", 320, 480}, {"Kindle Fire", 600, 1024}};

class Run {
 public:
  // The player gets a seed derived from the run's, so the two generators do not walk the same
  // sequence. The product may wrap, which is well defined for unsigned numbers.
  Run(std::string store, std::uint64_t seed, std::uint64_t events)
      : store_(std::move(store)), seed_(seed), events_(events), random_(seed), player_(seed * 2654435761u + 1) {}

  MonkeyResult go() {
    // Lives until go() returns, so the launches share one folder and each finds what the one
    // before saved.
    const test::TempDir folder("monkey");
    dir_ = folder.path;
    clock_ = 1700000000 + static_cast<std::int64_t>(random_.draw(86400 * 365));
    // Three runs in ten start on an empty folder, as a first-time player would.
    if (random_.draw(10) > 3) seedStore(store_, dir_, random_, clock_);
    note_.head = "store " + store_ + ", seed " + std::to_string(seed_);
    armCrashNote(&note_);
    while (result_.events < events_ && result_.failure.empty()) launch();
    // The note is a member of this Run, which is gone soon after go() returns, so the handlers
    // must let go of it here.
    armCrashNote(nullptr);
    return result_;
  }

 private:
  // Only records the report; the caller has to return, and go() then stops because the failure is
  // not empty.
  MonkeyResult fail(const std::string& rule) {
    std::ostringstream out;
    out << "monkey: " << rule << "\n  store " << store_ << ", seed " << seed_ << ", after event " << result_.events
        << " of " << events_ << " (launch " << result_.launches << ", scene " << scene_ << ")\n  the last moves:\n";
    for (const std::string& m : note_.moves) out << "    " << m << "\n";
    // The game is already closed when the last disk comparison of a launch fails, and then there
    // are no events to list.
    if (game_) {
      out << "  the last events:\n";
      for (const std::string& e : game_->sink.recent) out << "    " << e << "\n";
    }
    // With one store listed, the long run gives it the seed plus 0 and the full event count, which
    // makes it the same run again.
    out << "  replay: LM_MONKEY_SEED=" << seed_ << " LM_MONKEY_STORES=" << store_ << " LM_MONKEY_EVENTS=" << events_
        << " monkey_tests --gtest_filter='MonkeyLong.*' --gtest_also_run_disabled_tests\n";
    result_.failure = out.str();
    return result_;
  }

  void launch() {
    const Device& d = devices[random_.draw(std::size(devices)) - 1];
    MonkeyLaunch setup;
    setup.store = store_;
    setup.dataDir = dir_;
    setup.clock = clock_;
    setup.model = d.model;
    setup.pixelWidth = d.width;
    setup.pixelHeight = d.height;
    setup.networkSeed = random_.nextU64();
    ++result_.launches;
    static const int focuses[] = {0, 0, 30, 60};
    player_.setFocus(focuses[random_.draw(4) - 1]);
    note_.moves.push_back("launch " + std::to_string(result_.launches) + " " + d.model + " " +
                          std::to_string(d.width) + "x" + std::to_string(d.height) + " clock " +
                          std::to_string(clock_));
    game_ = std::make_unique<MonkeyGame>(setup);
    if (!game_->start()) return void(fail("start-up stopped: " + game_->sink.stopped));
    // previous_ is null until one launch has ended well, so the first launch has nothing to
    // compare with.
    if (!previous_.is_null() && game_->storeAtStart != previous_)
      return void(fail("the store a relaunch found is not the one the last run left: " +
                       game_->storeAtStart.dump() + " vs " + previous_.dump()));
    if (!check(true)) return;
    // A launch lasts 201 to 4200 commands, unless the run's event count is reached first.
    const std::uint64_t length = 200 + static_cast<std::uint64_t>(random_.draw(4000));
    double quietMs = 0;
    for (std::uint64_t i = 0; i < length && result_.events < events_; ++i) {
      nlohmann::json cmd = player_.next(*game_);
      ++result_.events;
      ++result_.commands[cmd["cmd"].get<std::string>()];
      if (cmd["cmd"] == "alert") ++result_.alerts;
      // Noted before the command runs, so that a crash report ends with the move that caused it.
      note_.moves.push_back("#" + std::to_string(result_.events) + " " + cmd.dump());
      if (note_.moves.size() > historyLength) note_.moves.pop_front();
      const bool wasSolved = isSolved();
      game_->run(cmd);
      // Waits in a row add up and any other command starts again from zero: 600 and then 450 ms
      // make 1050, enough for the settled board check.
      quietMs = cmd["cmd"] == "wait" ? quietMs + player_.lastWaitMs() : 0;
      // Counts the change from unsolved to solved, so a solved board that stays on screen is
      // counted once.
      if (!wasSolved && isSolved()) ++result_.solved;
      if (!check(quietMs >= 1000 && !player_.touching())) return;
      // Every change is saved when it is made, so the folder holds the game's store at any moment.
      if (i % 250 == 249) {
        nlohmann::json disk = readSavedStore(store_, dir_);
        if (disk != game_->store())
          return void(fail("the saved store lags the game's: " + disk.dump() + " vs " + game_->store().dump()));
      }
    }
    // Everything was saved when it changed: a fresh read of the folder holds what the game holds.
    previous_ = game_->store();
    // The next launch starts 0 to 259199 seconds after this one ended, just under three days, so
    // time does not run backwards between launches.
    clock_ = game_->clock->unixSeconds() + static_cast<std::int64_t>(random_.draw(3 * 86400)) - 1;
    // The game is closed before the folder is read, so this comparison covers what is left on disk
    // after a shutdown; the one in the loop reads beside a running game.
    game_.reset();
    nlohmann::json disk = readSavedStore(store_, dir_);
    if (disk != previous_)
      return void(fail("the saved store differs from the game's: " + disk.dump() + " vs " + previous_.dump()));
  }

  bool isSolved() const {
    nlohmann::json b = game_->board();
    // Outside the puzzle the board is null, which counts as not solved and must be tested before
    // the field is read.
    return !b.is_null() && b["solved"].get<bool>();
  }

  bool check(bool settled) {
    // Stored before the checks because fail() prints it.
    scene_ = game_->scene();
    result_.scenes.insert(scene_);
    const nlohmann::json store = game_->store();
    // The first broken rule is the one reported; the later checks run only while the text is
    // empty.
    std::string broken = checkStore(store);
    if (broken.empty()) broken = checkProgress(game_->progress(), store);
    if (broken.empty())
      broken = checkBoard(game_->board(), Screen{game_->engine->contentWidth, game_->engine->contentHeight}, settled);
    if (broken.empty() && !game_->sink.stopped.empty()) broken = "stopped: " + game_->sink.stopped;
    if (broken.empty()) return true;
    fail(broken);
    return false;
  }

  std::string store_;
  std::uint64_t seed_, events_;
  Random random_;
  MonkeyPlayer player_;
  std::string dir_, scene_;
  std::int64_t clock_ = 0;
  std::unique_ptr<MonkeyGame> game_;
  nlohmann::json previous_;
  CrashNote note_;
  MonkeyResult result_;
};

}  // namespace

MonkeyResult runMonkey(const std::string& store, std::uint64_t seed, std::uint64_t events) {
  return Run(store, seed, events).go();
}

std::string summary(const std::string& store, std::uint64_t seed, const MonkeyResult& r) {
  std::ostringstream out;
  out << "monkey: store " << store << ", seed " << seed << ": " << r.events << " events over " << r.launches
      << " launches, " << r.solved << " puzzles solved, " << r.alerts << " alert answers; scenes:";
  for (const std::string& s : r.scenes) out << " " << s;
  out << "; commands:";
  for (const auto& [c, n] : r.commands) out << " " << c << "=" << n;
  return out.str();
}

}  // namespace lm
