// The player's progress as plain rules: prices and prize, the content, the puzzle being played,
// the coin ledger, the derived totals, the open rule and every persisted key with its default.
// It holds the values a save holds and reads nothing else; every verb that changes them returns
// the change, which the settings module saves and tells the services of.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/model/content.h"

namespace lm {

// What a saved key holds, as the key-value store keeps it: a number, a flag or a text.
using SavedValue = std::variant<double, bool, std::string>;
// Every saved key with its value, as the store holds them.
using SaveState = std::map<std::string, SavedValue>;

// What one verb changed. The keys are written in this order and saved at once; a verb that
// changed nothing (a level outside the content) writes nothing, and nothing is saved.
struct [[nodiscard]] ProgressChange {
  std::vector<std::pair<std::string, SavedValue>> writes;
  bool coins = false;          // the balance changed: whoever shows it is told
  bool solved = false;         // a solved puzzle is recorded: the total score may go to a leaderboard
  bool levelUnlocked = false;  // a level was opened early: analytics hears of it
  std::optional<bool> sound;   // the sound switch as set, for the sound module to follow
};

class Progress {
 public:
  static constexpr int puzzlePrize = 10;
  static constexpr int removePrice = 50;
  static constexpr int revealPrice = 50;
  static constexpr int solvePrice = 150;
  static constexpr int packPrice = 500;
  static constexpr int puzzlesPerLevel = 40;
  static constexpr int unlockStep = 30;
  static constexpr int startingCoins = 500;

  // What a stored number may be; anything else (a file edited by hand or damaged in place) reads
  // as the nearest value in range. A level's score is at most 100 for each of its 40 puzzles and
  // falls below 0 only through wrong answers, a point each: its floor lies far below any real
  // play and keeps the sum over every level inside an int. Counters stop well short of the int
  // limit, so a caller's +1 cannot overflow.
  static constexpr int maxCoins = 2'147'483'647;
  static constexpr int maxLevelScore = puzzlesPerLevel * 100;
  static constexpr int minLevelScore = -10'000'000;
  static constexpr int maxCounter = 1'000'000'000;

  // Registers the content and validates it; the message when start-up must stop.
  std::optional<std::string> registerContent(Content content);
  // Takes what the save holds at start-up: every absent key gets its default, and the balance
  // and each level's count and score are kept from now on as the values they read as, so that a
  // hand-edited save agrees with what the player sees. The change holds what must be written.
  ProgressChange open(SaveState saved);
  // What the save holds, as the verbs have left it.
  const SaveState& saved() const { return saved_; }
  // The save as it is now held elsewhere (a store that opened late, with keys of its own).
  void holdSaved(SaveState saved) { saved_ = std::move(saved); }

  // In-memory fields other modules read (and, for the two numbers, set) directly.
  Content levels;
  int totalLevels = 0;
  int levelNumber = 1;
  int puzzleNumber = 1;
  int coins = 0;
  int puzzlesCompleted = 0;
  int score = 0;

  // Helpers for the content of the current or any level.
  const PuzzleEntry& puzzle(int level, int puzzleNumber) const;
  static std::string levelKey(int level, const char* suffix);  // levelKey(7,"Score") == "level07Score"
  bool isLevelOpen(int level) const;  // the open rule

  void updatePuzzlesCompleted();
  void updateScore();
  // A solved puzzle, and the prize it pays (0 on a level completed before), in one change: a
  // quick exit after the win can lose neither without the other.
  ProgressChange savePuzzle(int level, int puzzle, int points, int prize = 0);
  void loadLevel(int level);
  std::pair<int, int> getLevelInfo(int level) const;  // (puzzles solved, score)
  ProgressChange addCoins(int amount);
  ProgressChange useCoins(int amount);
  // A paid hint: the price spent and the hint counted, in one save.
  ProgressChange useCoinsForHint(int price);
  bool isLevelUnlocked(int level) const;
  ProgressChange unlockLevel(int level);
  ProgressChange resetLevel(int level);
  bool getIsCompleted(int level) const;
  std::optional<int> getShowedContinue() const;
  ProgressChange setShowedContinue(int value);
  int getNumWins() const;
  ProgressChange incNumWins();
  int getTotalTime() const;
  ProgressChange incTotalTime(int seconds);
  int getHintsUsed() const;
  ProgressChange incHintsUsed();
  bool getDidReview() const;
  ProgressChange setReviewed();
  bool didSubmitNewsletter() const;
  ProgressChange submittedNewsletter();
  int getNumNews() const;
  ProgressChange setNumNews(int n);
  std::string getNewsTag() const;
  ProgressChange setNewsTag(const std::string& tag);
  int getNumOpens() const;
  ProgressChange incNumOpens();
  bool didShowTutorial() const;
  ProgressChange showedTutorial();
  std::int64_t getVungleDay() const;
  ProgressChange setVungleDay(std::int64_t day);
  int getVungleCount() const;
  ProgressChange setVungleCount(int n);
  ProgressChange incVungleCount();
  bool getSound() const;
  ProgressChange setSound(bool on);

 private:
  std::optional<SavedValue> get(const std::string& key) const;
  void write(ProgressChange& change, const std::string& key, SavedValue value);
  // Set: anything but false (or the text "false") or absent, on either back-end.
  bool flag(const std::string& key) const;
  // The stored number within lo..hi, a text that is a number in full read as that number:
  // absent, no number or NaN reads 0 (or lo when 0 is out of range), the rest the nearest value
  // in range; never a cast out of range.
  std::int64_t number(const std::string& key, std::int64_t lo, std::int64_t hi) const;
  int count(const std::string& key) const;  // a counter: 0 .. maxCounter
  ProgressChange incBy(const std::string& key, int amount);
  ProgressChange setOne(const std::string& key, SavedValue value);
  void setCoins(ProgressChange& change, std::int64_t coins);  // within range
  bool inRange(int level) const;  // 1 .. totalLevels; other levels read absent
  int levelValue(int level, const char* suffix, int lo, int hi) const;
  int levelSolved(int level) const;  // 0 .. 40
  int levelScore(int level) const;   // minLevelScore .. maxLevelScore
  bool levelFlag(int level, const char* suffix) const;
  SaveState saved_;
};

}  // namespace lm
