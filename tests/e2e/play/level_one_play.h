// The first level played end to end, once per store target: the game as a child driven through
// its script interface, the player's running tallies, and one step of play a phase.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game_session.h"
#include "tests/support/temp_dir.h"

namespace lm::play {

// Ids of our own, so the checks do not lean on the built-in values.
inline const json kSettings = {
    {"analyticsKey", {{"apple", "APPLEKEY000000000001"}, {"amazon", "AMAZONKEY00000000002"}, {"google", "GOOGLEKEY00000000003"}}},
    {"leaderboardCategory", "com.example.play.test.leaderboard1"},
    {"appStoreId", "123456789"},
    {"nookEan", "1234567890123"},
    {"amazonPackage", "com.example.playtest.amazon.pkg01"},
    {"googlePackage", "com.example.playtest.google.pkg01"},
    {"windowsStoreId", "11111111-2222-3333-4444-555555555555"},
    {"signupForm",
     {{"apple", "https://forms.example/apple"},
      {"amazon", "https://forms.example/amazon"},
      {"google", "https://forms.example/google"},
      {"windows", "https://forms.example/windows"}}},
    // A port nobody listens on: the news request fails at once instead of waiting for a resolver.
    {"newsHost", "http://127.0.0.1:9"},
};

struct StoreCase {
  const char* store;
  bool analyticsStarted;  // analytics-init with the store's key
  bool analyticsSilent;   // not one analytics event may reach the service
  bool leaderboard;
  const char* rateId;     // id passed to the rate page; nullptr when the store opens a web page instead
  bool soundOffSpell;     // play part of the level with the sound switched off
};

inline std::ostream& operator<<(std::ostream& os, const StoreCase& c) { return os << c.store; }

// The analytics events of one name, in order.
std::vector<json> analyticsNamed(const std::vector<json>& analytics, const std::string& name);

// One puzzle as the player goes through it: its first board, and what it should score.
struct PuzzleRun {
  int number;
  json board;
  int score = 100;
  int hints = 0;
  std::size_t solveMark = 0;  // the events from the solving move on
};

class LevelOnePlay : public ::testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override;

  json tap(const std::string& target) {
    game_->send({{"cmd", "tap"}, {"target", target}});
    return game_->state();
  }
  json alertButton(int n) {
    game_->send({{"cmd", "alert"}, {"button", n}});
    return game_->state();
  }
  json wait(int ms) {
    game_->send({{"cmd", "wait"}, {"ms", ms}});
    return game_->state();
  }
  std::vector<std::string> soundsSince(size_t mark) {
    std::vector<std::string> out;
    for (const auto& e : game_->since(mark, "sound")) out.push_back(e.at("name"));
    return out;
  }
  bool playsSound(size_t mark, const std::string& name) {
    for (const auto& s : soundsSince(mark))
      if (s == name) return true;
    return false;
  }

  // The steps of play, in order; each checks what it does against the game's rules.
  void firstLaunch();           // the welcome alert, help, and back to the main menu
  void switchSoundOff();        // the sound switch on the main menu
  void openLevelOne();          // play, then the first row of the level menu
  void playPuzzle(int number);  // one puzzle, from its first board to the next puzzle's
  void startPuzzle(PuzzleRun& run);
  void switchSoundBackOn(PuzzleRun& run);  // out to the main menu, the switch, and in again
  void tapAllButTheLastLetter(PuzzleRun& run);
  void answerWrongThenSendATileHome(PuzzleRun& run);
  void reorder(PuzzleRun& run);
  void removeALetter(PuzzleRun& run);
  void revealALetter(PuzzleRun& run);
  void leaveWithALetterPlaced(PuzzleRun& run);
  void solve(PuzzleRun& run);
  void win(PuzzleRun& run);  // before any time passes, and once the prize is in
  void answerPrompt(PuzzleRun& run);
  void continueToNext(PuzzleRun& run);
  void levelMenuAfterTheLevel();
  void savedProgress();
  void analyticsPerStore();
  void leaderboardSubmits();
  void toTheBackgroundAndBack();

  test::TempDir temp_{"play"};
  std::string dir_{temp_.path};
  std::unique_ptr<GameSession> game_;  // after the folder, so the game ends before it goes

  // The player's running tallies, as the rules count them.
  json st_;  // the last state read
  bool sound_ = true;
  std::size_t soundOffMark_ = 0;
  int coins_ = 500;
  int levelScore_ = 0;
  int hints_ = 0;
  std::vector<int> hintsPerPuzzle_;
  int totalTime_ = 0;
};

}  // namespace lm::play
