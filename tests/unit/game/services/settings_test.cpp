// The progress module over a real store: first run, restarts, solving, resetting and opening
// levels, the counters and the sound switch.
#include "game/services/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/backends/null/null_analytics.h"
#include "platform/backends/null/null_audio.h"
#include "platform/backends/null/null_leaderboard.h"
#include "platform/services/stores/sqlite_store.h"
#include "tests/support/kept_events.h"
#include "tests/support/full_content.h"
#include "tests/support/temp_dir.h"

namespace lm {
namespace {

using test::fullContent;
using test::TempDir;

// One run of the game's progress modules over the same documents folder.
struct GameRun {
  // A reference to the target that storeTarget returns; the run does not own it. It comes first
  // because the members below are built from it.
  const StoreTarget& store;
  KeptEvents events;
  // Writes its volume and sound calls into events, which must therefore be declared before it.
  NullAudio audio{events};
  NullAnalytics analytics;
  NullLeaderboard leaderboard;
  DwSound sound;
  DwAnalytics dwanalytics;
  DwData data;
  // Declared last because it is built from the data, sound and analytics members above.
  Settings settings;
  // seed puts values into the store as a damaged or edited save would hold them, before init.
  GameRun(const std::string& storeName, StoreLibrary& library, Documents& docs,
          const std::function<void(DwData&)>& seed = {})
      : store(storeTarget(storeName)),
        sound(store, audio, audio),
        dwanalytics(store, analytics),
        data(store, library, docs),
        settings(data, sound, dwanalytics, store, store.leaderboard ? &leaderboard : nullptr,
                 "com.dapplewick.leximaestro.topscore") {
    // Seeding has to come before init, which reads the stored values into the totals and fills in
    // the defaults.
    if (seed) seed(data);
    EXPECT_EQ(settings.init(fullContent()), std::nullopt);
  }
};

// The parameter is a store target name, and it decides which back-end keeps the save, so each test
// here runs once per back-end.
class SettingsTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  FolderDocuments docs{dir.path};
  SqliteStoreLibrary library{docs};
  // Another call acts as a restart: new modules over the same folder and library, with only stored
  // values carried over.
  std::unique_ptr<GameRun> start() { return std::make_unique<GameRun>(GetParam(), library, docs); }
};

TEST_P(SettingsTest, FirstRunHasTheDefaultsAndOnlyLevelOneOpen) {
  auto run = start();
  Settings& s = run->settings;
  EXPECT_EQ(s.totalLevels, 25);
  EXPECT_EQ(s.coins, 500);
  EXPECT_TRUE(s.getSound());
  EXPECT_EQ(s.puzzlesCompleted, 0);
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.getNewsTag(), "none");
  EXPECT_FALSE(s.getDidReview());
  EXPECT_EQ(s.getVungleDay(), 0);
  for (int level = 1; level <= 25; ++level) {
    EXPECT_EQ(s.getLevelInfo(level), std::make_pair(0, 0));
    EXPECT_EQ(s.isLevelOpen(level), level == 1) << level;
  }
  // Every default is a stored key: 14 general ones and four per level.
  EXPECT_EQ(s.data().all().size(), 14u + 4u * 25u);
  // This key has no default, so its absence is how the game knows the value was never set; it is
  // not among the 114 keys above.
  EXPECT_FALSE(s.data().get("showedContinue"));
}

TEST_P(SettingsTest, RestartChangesNoStoredValue) {
  std::vector<std::pair<std::string, Value>> before;
  {
    auto run = start();
    run->settings.useCoins(150);
    run->settings.setSound(false);
    run->settings.savePuzzle(1, 1, 97);
    run->settings.setNewsTag("spring");
    // A copy of the whole store, taken before the run ends, to compare with what init leaves after
    // a restart. It catches a default written over a saved value.
    before = run->settings.data().all();
  }
  auto run = start();
  EXPECT_EQ(run->settings.data().all(), before);
  EXPECT_EQ(run->settings.coins, 350);
  EXPECT_EQ(run->settings.score, 97);
}

TEST_P(SettingsTest, SolvingALevelCompletesItAndOpensLevelTwoAtThirty) {
  auto run = start();
  Settings& s = run->settings;
  for (int p = 1; p <= 40; ++p) {
    // The points cycle through 99, 98 and 100, so the forty wins are worth 4000 - 40 = 3960
    // together.
    s.savePuzzle(1, p, 100 - p % 3);
    // Level 2 opens on the thirtieth win in level 1, ten before level 1 itself counts as
    // completed.
    EXPECT_EQ(s.isLevelOpen(2), p >= 30) << p;
    EXPECT_EQ(s.getIsCompleted(1), p == 40) << p;
  }
  EXPECT_EQ(s.getLevelInfo(1).first, 40);
  EXPECT_EQ(s.puzzlesCompleted, 40);
  int levelScore = s.getLevelInfo(1).second;
  EXPECT_EQ(s.score, levelScore);

  // Progress survives a restart.
  run = start();
  // The new run was built while the old one was still alive, so what it reads had already reached
  // the store and did not wait for a destructor.
  Settings& again = run->settings;
  EXPECT_EQ(again.puzzlesCompleted, 40);
  EXPECT_EQ(again.score, levelScore);

  again.addCoins(10);
  again.savePuzzle(2, 1, 90);
  // Resetting clears the level's count and score but keeps its completed flag. That flag keeps
  // level 2 open and the forty puzzles in the total, while the score drops to level 2's 90.
  again.resetLevel(1);
  EXPECT_EQ(again.puzzlesCompleted, 41);  // a completed level still counts its 40
  EXPECT_TRUE(again.isLevelOpen(2));
  EXPECT_EQ(again.score, 90);
  EXPECT_EQ(again.puzzleNumber, 0);
  EXPECT_EQ(again.levelNumber, 1);
  EXPECT_TRUE(again.getIsCompleted(1));

  again.savePuzzle(1, 1, 100);
  EXPECT_EQ(again.getLevelInfo(1), std::make_pair(1, 100));
  // The replayed win does not make 42: a completed level counts as 40 however far the new round
  // has got, plus 1 for level 2.
  EXPECT_EQ(again.puzzlesCompleted, 41);
  // The score, unlike the puzzle count, follows the new round: 90 + 100.
  EXPECT_EQ(again.score, 190);
}

// A saved level whose score is more than its count could give (an edited save, or one that kept
// the score of a level started again) can be played past the top of the score's range; the
// points a win adds stop at the edge of the range in the store as well as in the totals, so the
// stored score, the level's row and the total stay one number.
TEST_P(SettingsTest, AWinAtTheEdgeOfTheScoreRangeKeepsTheStoreAndTheTotalsAgreed) {
  const struct {
    // Kept as a double because that is how the store holds numbers.
    double stored;
    int points;
    int expected;
  } cases[] = {
      {3000, 100, 3100},
      {3950, 100, Settings::maxLevelScore},
      {Settings::maxLevelScore, 15, Settings::maxLevelScore},
      {Settings::minLevelScore, -3, Settings::minLevelScore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << c.points);
    // A folder for each case, since the win is saved and would otherwise carry over into the next
    // one.
    TempDir folder;
    FolderDocuments here{folder.path};
    SqliteStoreLibrary library{here};
    GameRun run(GetParam(), library, here, [&](DwData& data) {
      // Completed with no puzzle count stored is the state a level is in after being started
      // again, so the win below is its first.
      data.set("level01IsCompleted", true);
      data.set("level01Score", c.stored);
    });
    Settings& s = run.settings;
    s.savePuzzle(1, 1, c.points);
    EXPECT_EQ(s.getLevelInfo(1), std::make_pair(1, c.expected));
    // Compares the stored value itself; clamping the total alone would let the two drift apart
    // until the next start.
    EXPECT_EQ(s.data().get("level01Score"), Value(static_cast<double>(c.expected)));
    EXPECT_EQ(s.score, c.expected);
  }
}

TEST_P(SettingsTest, LoadLevelGoesToTheFirstUnsolvedPuzzle) {
  auto run = start();
  Settings& s = run->settings;
  // Level 3 is not open on a fresh save, yet its wins are stored: savePuzzle does not check
  // whether the level is open.
  for (int p = 1; p <= 12; ++p) s.savePuzzle(3, p, 100);
  s.loadLevel(3);
  EXPECT_EQ(s.levelNumber, 3);
  EXPECT_EQ(s.puzzleNumber, 13);
}

// The event carries whole units, rounded down: 125 gives 2 minutes, 23 wins give 2 tens and 9
// hints give 0 tens.
TEST_P(SettingsTest, OpeningALevelEarlyForCoinsLogsTheUnlock) {
  auto run = start();
  Settings& s = run->settings;
  s.incTotalTime(125);
  for (int i = 0; i < 23; ++i) s.incNumWins();
  for (int i = 0; i < 9; ++i) s.incHintsUsed();
  // The price is spent in a call of its own before the unlock; it uses up the whole starting
  // balance of 500.
  s.useCoins(Settings::packPrice);
  s.unlockLevel(5);
  EXPECT_EQ(s.coins, 0);
  EXPECT_TRUE(s.isLevelUnlocked(5));
  EXPECT_TRUE(s.isLevelOpen(5));
  // An early unlock opens that level alone and not the ones before it.
  EXPECT_FALSE(s.isLevelOpen(4));
  EXPECT_EQ(s.puzzlesCompleted, 0);
  if (std::string(GetParam()) == "windows") {
    EXPECT_TRUE(run->analytics.events.empty());  // windows has no analytics service
  } else {
    ASSERT_EQ(run->analytics.events.size(), 1u);
    EXPECT_EQ(run->analytics.events[0].name, "LEVEL_UNLOCKED");
    AnalyticsParams want{{"totalTimeMinutes", 2}, {"numWinsInTens", 2}, {"hintsUsedInTens", 0}};
    EXPECT_EQ(run->analytics.events[0].params, want);
  }

  auto later = start();
  // The first run is still alive here, so both the spending and the unlock were stored as they
  // happened.
  EXPECT_EQ(later->settings.coins, 0);
  EXPECT_TRUE(later->settings.isLevelUnlocked(5));
}

TEST_P(SettingsTest, CountersAndFlagsArePersisted) {
  {
    auto run = start();
    Settings& s = run->settings;
    // Read before anything is set, to tell "never set" from a stored number; after the restart it
    // must be 1.
    EXPECT_EQ(s.getShowedContinue(), std::nullopt);
    s.setShowedContinue(1);
    s.incNumOpens();
    s.incNumOpens();
    s.setReviewed();
    s.submittedNewsletter();
    s.showedTutorial();
    s.setNumNews(4);
    s.setVungleDay(20445);
    // Set to 9 and then raised once, so the 10 read back after the restart shows that the setter
    // and the increment work on one stored value.
    s.setVungleCount(9);
    s.incVungleCount();
  }
  auto run = start();
  Settings& s = run->settings;
  EXPECT_EQ(s.getShowedContinue(), 1);
  EXPECT_EQ(s.getNumOpens(), 2);
  EXPECT_TRUE(s.getDidReview());
  EXPECT_TRUE(s.didSubmitNewsletter());
  EXPECT_TRUE(s.didShowTutorial());
  EXPECT_EQ(s.getNumNews(), 4);
  EXPECT_EQ(s.getVungleDay(), 20445);
  EXPECT_EQ(s.getVungleCount(), 10);
}

// A tag is free text from the bulletin's id line. One that looks like a flag or a number must not
// come back as that kind, or the comparison with the bulletin's id would fail.
TEST_P(SettingsTest, NewsTagsThatReadLikeBooleansComeBackAsText) {
  for (const char* tag : {"true", "false", "7"}) {
    // Two separate runs, one to write and one to read, so the tag really passes through the
    // back-end.
    start()->settings.setNewsTag(tag);
    EXPECT_EQ(start()->settings.getNewsTag(), tag);
  }
}

TEST_P(SettingsTest, APaidHintSpendsAndCountsTogether) {
  {
    auto run = start();
    // One call takes the coins, 500 - 150 = 350, and counts the hint, so a caller must not add to
    // the hint count itself.
    run->settings.useCoinsForHint(Settings::solvePrice);
    EXPECT_EQ(run->settings.coins, 350);
  }
  auto run = start();
  EXPECT_EQ(run->settings.coins, 350);
  EXPECT_EQ(run->settings.getHintsUsed(), 1);
}

TEST_P(SettingsTest, SoundOffSurvivesARestartAndIsReappliedByInit) {
  {
    auto run = start();
    EXPECT_TRUE(run->sound.canPlaySound);
    EXPECT_EQ(run->events.of("volume").back()["value"], 1);
    run->settings.setSound(false);
    // The switch closes the playing gate and also sets the volume to 0; the two are checked apart
    // because either could change alone.
    EXPECT_FALSE(run->sound.canPlaySound);
    EXPECT_EQ(run->events.of("volume").back()["value"], 0);
  }
  auto run = start();
  EXPECT_FALSE(run->settings.getSound());
  EXPECT_FALSE(run->sound.canPlaySound);
  // This run has its own event list, so the single volume event is the one init sent from the
  // stored switch.
  ASSERT_EQ(run->events.of("volume").size(), 1u);
  EXPECT_EQ(run->events.of("volume")[0]["value"], 0);
  // Loading still works with the sound off; the closed gate stops the play before it reaches the
  // service.
  run->sound.playSound(run->sound.loadSound("sounds/click.wav"));
  EXPECT_TRUE(run->events.of("sound").empty());
}

// A value kept as text reads the same on both back-ends: "true" and "false" as the flags, a
// number in full as that number. Start-up writes the balance and the switch back in their kinds.
TEST_P(SettingsTest, TextValuesReadAsWhatTheySayOnBothBackEnds) {
  // Text that is neither "true" nor "false" is no flag, so "yes" leaves the sound on, its default.
  // For the sound and the coins the predicates also check that start-up replaced the text with a
  // real flag or number.
  const struct {
    const char* key;
    const char* text;
    std::function<bool(Settings&)> holds;
  } cases[] = {
      {"sound", "false", [](Settings& s) { return !s.getSound() && s.data().get("sound") == Value(false); }},
      {"sound", "true", [](Settings& s) { return s.getSound() && s.data().get("sound") == Value(true); }},
      {"sound", "yes", [](Settings& s) { return s.getSound(); }},
      {"didReview", "false", [](Settings& s) { return !s.getDidReview(); }},
      {"showedTutorial", "true", [](Settings& s) { return s.didShowTutorial(); }},
      {"level05IsUnlocked", "false", [](Settings& s) { return !s.isLevelUnlocked(5) && !s.isLevelOpen(5); }},
      {"level05IsUnlocked", "true", [](Settings& s) { return s.isLevelUnlocked(5) && s.isLevelOpen(5); }},
      {"coins", "1000", [](Settings& s) { return s.coins == 1000 && s.data().get("coins") == Value(1000.0); }},
      {"numWins", "12", [](Settings& s) { return s.getNumWins() == 12; }},
      {"level01Score", "-25", [](Settings& s) { return s.score == -25; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = \"" << c.text << "\"");
    // The explicit string matters, because a bare char pointer converts to bool as well. The cases
    // share the fixture's folder, so earlier values remain and each case overwrites the key it
    // tests.
    GameRun run(GetParam(), library, docs, [&](DwData& data) { data.set(c.key, std::string(c.text)); });
    EXPECT_TRUE(c.holds(run.settings));
    if (std::string(c.key) == "sound") {
      // The gate must agree with the switch: closed for "false", open for "true" and for the
      // unreadable "yes".
      EXPECT_EQ(run.sound.canPlaySound, std::string(c.text) != "false");
    }
  }
}

TEST_P(SettingsTest, LevelsOutsideTheContentReadAbsent) {
  auto run = start();
  Settings& s = run->settings;
  // The content has levels 1 to 25, so these are one below, further below and one above the range.
  for (int level : {0, -1, 26}) {
    EXPECT_FALSE(s.isLevelUnlocked(level));
    EXPECT_FALSE(s.getIsCompleted(level));
    EXPECT_FALSE(s.isLevelOpen(level));
    EXPECT_EQ(s.getLevelInfo(level), std::make_pair(0, 0));
  }
  // The level number is padded to two digits, and stored saves depend on that form of the key.
  EXPECT_EQ(Settings::levelKey(7, "Score"), "level07Score");
  EXPECT_EQ(Settings::levelKey(25, "IsUnlocked"), "level25IsUnlocked");
}

// Stored numbers as a save edited by hand or damaged in place can hold them: each reads as the
// nearest value in range, never through a cast out of range.
TEST_P(SettingsTest, StoredNumbersOutOfRangeReadAsTheNearestInRange) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Held in 64 bits so that the int limits compare with the readers' results without narrowing.
  constexpr std::int64_t intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
  using Read = std::function<std::int64_t(Settings&)>;
  const Read coins = [](Settings& s) { return s.coins; };
  const Read solved = [](Settings& s) { return s.getLevelInfo(1).first; };
  // loadLevel moves to the puzzle after the solved count but stops at 40: a stored 45 is read as
  // 40 and gives puzzle 40, while 12.7 is read as 12 and gives 13.
  const Read nextPuzzle = [](Settings& s) {
    s.loadLevel(1);
    return s.puzzleNumber;
  };
  const Read levelScore = [](Settings& s) { return s.getLevelInfo(1).second; };
  const Read opens = [](Settings& s) { return s.getNumOpens(); };
  const Read news = [](Settings& s) { return s.getNumNews(); };
  const Read time = [](Settings& s) { return s.getTotalTime(); };
  const Read day = [](Settings& s) { return s.getVungleDay(); };
  const Read videos = [](Settings& s) { return s.getVungleCount(); };
  // The -1 stands for an absent key, so a missing value cannot pass for the expected one.
  const Read shown = [](Settings& s) { return s.getShowedContinue().value_or(-1); };
  // Numbers are cut to the range and lose their fraction: 1234.75 coins read as 1234, NaN as 0 and
  // infinity as the limit. Text counts only if all of it is a finite number, so "1e12" reaches the
  // limit while "12abc", " 1000", "12." and "1e999" read as 0. The lower limit depends on the key:
  // coins stop at 0, but scores and vungleDay may be negative.
  const struct {
    const char* key;
    Value stored;
    // Refers to one of the readers named above, which outlive the table.
    const Read& read;
    std::int64_t expected;
  } cases[] = {
      {"coins", 1e12, coins, intMax},
      {"coins", 2147483647.5, coins, intMax},
      {"coins", -1e12, coins, 0},
      {"coins", inf, coins, intMax},
      {"coins", -inf, coins, 0},
      {"coins", nan, coins, 0},
      {"coins", 1234.75, coins, 1234},
      {"level01PuzzlesCompleted", 45.0, solved, 40},
      {"level01PuzzlesCompleted", 45.0, nextPuzzle, 40},
      {"level01PuzzlesCompleted", -3.0, solved, 0},
      {"level01PuzzlesCompleted", nan, nextPuzzle, 1},
      {"level01PuzzlesCompleted", 12.7, nextPuzzle, 13},
      {"level01PuzzlesCompleted", std::string("12"), solved, 12},
      {"level01PuzzlesCompleted", std::string("12abc"), solved, 0},
      {"coins", std::string("1000"), coins, 1000},
      {"coins", std::string("1e12"), coins, intMax},
      {"coins", std::string(" 1000"), coins, 0},
      {"coins", std::string("inf"), coins, 0},
      {"coins", std::string("nan"), coins, 0},
      {"coins", std::string(""), coins, 0},
      {"coins", std::string("1e999"), coins, 0},
      {"coins", std::string("12."), coins, 0},
      {"coins", std::string("-5"), coins, 0},
      {"coins", std::string("1234.75"), coins, 1234},
      {"level01Score", 1e12, levelScore, Settings::maxLevelScore},
      {"level01Score", -1e300, levelScore, Settings::minLevelScore},
      {"level01Score", -inf, levelScore, Settings::minLevelScore},
      {"level01Score", -250.0, levelScore, -250},
      {"numOpens", 1e300, opens, Settings::maxCounter},
      {"numNews", inf, news, Settings::maxCounter},
      {"totalTime", -50.0, time, 0},
      {"vungleDay", 1e20, day, intMax},
      {"vungleDay", -1e20, day, intMin},
      {"vungleDay", nan, day, 0},
      {"vungleDay", -1.0, day, -1},
      {"vungleCount", nan, videos, 0},
      {"showedContinue", 1e20, shown, intMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << testing::PrintToString(c.stored));
    // Seeds the value before init, so the readers see what start-up makes of it as well as what
    // the getters do.
    GameRun run(GetParam(), library, docs, [&](DwData& data) { data.set(c.key, c.stored); });
    EXPECT_EQ(c.read(run.settings), c.expected);
  }
}

TEST_P(SettingsTest, TotalsAndCountersStayInRangeFromStoredExtremes) {
  GameRun run(GetParam(), library, docs, [](DwData& data) {
    data.set("coins", 1e12);
    for (int level = 1; level <= 25; ++level) {
      data.set(Settings::levelKey(level, "PuzzlesCompleted"), 1e9);
      // Odd levels get a huge score and even ones a hugely negative one. Levels 1 to 25 hold 13
      // odd and 12 even numbers, which gives the total expected below.
      data.set(Settings::levelKey(level, "Score"), level % 2 ? 1e15 : -1e15);
    }
    data.set("numOpens", 1e300);
  });
  Settings& s = run.settings;
  s.addCoins(Settings::puzzlePrize);  // a full purse stays full rather than wrapping round
  EXPECT_EQ(s.coins, Settings::maxCoins);
  // The stored balance must be the capped one too, or the next start would have to cut it again.
  EXPECT_EQ(s.data().get("coins"), Value(static_cast<double>(Settings::maxCoins)));
  s.useCoins(Settings::packPrice);
  // Spending starts from the cap and not from the 1e12 that was seeded.
  EXPECT_EQ(s.coins, Settings::maxCoins - Settings::packPrice);
  // Each level's 1e9 is cut to 40 before it is added, so the sum is 1000.
  EXPECT_EQ(s.puzzlesCompleted, 25 * 40);
  EXPECT_EQ(s.score, 13 * Settings::maxLevelScore + 12 * Settings::minLevelScore);
  s.incNumOpens();
  // The seeded 1e300 already reads as the cap, and one more open must leave it there.
  EXPECT_EQ(s.getNumOpens(), Settings::maxCounter);
}

// The two targets cover the two back-ends: apple saves through the SQLite library and windows in a
// JSON file.
INSTANTIATE_TEST_SUITE_P(LibraryAndFile, SettingsTest, ::testing::Values("apple", "windows"));

// The damaged save as it was found: a hand-edited file on the file back-end.
TEST(SettingsSaveFile, AnEditedFileOpensNeitherAWrappedBalanceNorAPuzzleBeyondForty) {
  TempDir dir;
  {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the run opens it.
    std::ofstream(dir.path + "/userSettings.json") << R"({"coins": 1e12, "level01PuzzlesCompleted": 45})";
  }
  FolderDocuments docs(dir.path);
  SqliteStoreLibrary library(docs);
  // The target must be windows, the one that reads userSettings.json; another back-end would start
  // a new game and prove nothing.
  GameRun run("windows", library, docs);
  EXPECT_EQ(run.settings.coins, Settings::maxCoins);
  run.settings.loadLevel(1);
  EXPECT_EQ(run.settings.puzzleNumber, 40);
  // Puzzle 40 is the last of its level and has an answer, so the clamped number still leads to a
  // real puzzle.
  EXPECT_FALSE(run.settings.puzzle(1, run.settings.puzzleNumber).answer->empty());
}

TEST(SettingsLeaderboard, AppleSubmitsTheTotalAfterEverySolvedPuzzle) {
  TempDir dir;
  FolderDocuments docs(dir.path);
  SqliteStoreLibrary library(docs);
  GameRun run("apple", library, docs);
  run.settings.savePuzzle(1, 1, 100);
  run.settings.savePuzzle(2, 1, 95);
  run.settings.resetLevel(2);
  // Two wins make two submits, and the reset adds none although it lowers the total. The second
  // submit is the sum over the levels, 100 + 95 = 195.
  ASSERT_EQ(run.leaderboard.submits.size(), 2u);
  EXPECT_EQ(run.leaderboard.submits[1], std::make_pair(std::int64_t{195}, std::string("com.dapplewick.leximaestro.topscore")));
}

TEST(SettingsInit, BadContentStopsBeforeAnyKeyIsWritten) {
  TempDir dir;
  FolderDocuments docs(dir.path);
  SqliteStoreLibrary library(docs);
  NullAudio audio;
  NullAnalytics analytics;
  DwSound sound(storeTarget("none"), audio, audio);
  DwAnalytics dwanalytics(storeTarget("none"), analytics);
  DwData data(storeTarget("none"), library, docs);
  // Built by hand because GameRun expects init to succeed.
  Settings s(data, sound, dwanalytics, storeTarget("none"), nullptr, "");
  Content content = fullContent();
  // The list counts from 0 and levels from 1, so index 2 is the level 3 named in the error.
  content.levels[2].reset();
  EXPECT_EQ(s.init(content), std::optional<std::string>("Level 3 does not exist!"));
  // The content is checked before the defaults are written, so a failed start leaves no
  // half-filled save behind.
  EXPECT_TRUE(data.all().empty());
  // Init opens the gate from the stored switch; stopping early leaves it closed.
  EXPECT_FALSE(sound.canPlaySound);
}

}  // namespace
}  // namespace lm
