// The single owner of the player's progress: prices and prize, the content, the puzzle being
// played, the coin balance, the derived totals, and every persisted key with its default.
// Every operation that changes a key saves before it returns.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/model/content.h"
#include "game/services/dwdata.h"
#include "game/store_target.h"

namespace lm {

class DwSound;
class DwAnalytics;
class Leaderboard;

class Settings {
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

  // leaderboard may be null (a store target without one); category is the per-build setting.
  Settings(DwData& data, DwSound& sound, DwAnalytics& analytics, const StoreTarget& store,
           Leaderboard* leaderboard, std::string leaderboardCategory);

  // Registers the content and validates it; the message when start-up must stop.
  std::optional<std::string> init(Content content);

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
  void savePuzzle(int level, int puzzle, int points);
  void loadLevel(int level);
  std::pair<int, int> getLevelInfo(int level) const;  // (puzzles solved, score)
  void addCoins(int amount);
  void useCoins(int amount);
  // A paid hint: the price spent and the hint counted, in one save.
  void useCoinsForHint(int price);
  bool isLevelUnlocked(int level) const;
  void unlockLevel(int level);
  void resetLevel(int level);
  bool getIsCompleted(int level) const;
  std::optional<int> getShowedContinue() const;
  void setShowedContinue(int value);
  int getNumWins() const;
  void incNumWins();
  int getTotalTime() const;
  void incTotalTime(int seconds);
  int getHintsUsed() const;
  void incHintsUsed();
  bool getDidReview() const;
  void setReviewed();
  bool didSubmitNewsletter() const;
  void submittedNewsletter();
  int getNumNews() const;
  void setNumNews(int n);
  std::string getNewsTag() const;
  void setNewsTag(const std::string& tag);
  int getNumOpens() const;
  void incNumOpens();
  bool didShowTutorial() const;
  void showedTutorial();
  std::int64_t getVungleDay() const;
  void setVungleDay(std::int64_t day);
  int getVungleCount() const;
  void setVungleCount(int n);
  void incVungleCount();
  bool getSound() const;
  void setSound(bool on);

  DwData& data() { return data_; }

  // Whoever shows the balance is told of every change to it, so that a counter built before a
  // prize lands (the level menu reached within the prize's delay) still shows what is saved.
  using CoinWatch = std::function<void(int coins)>;
  // The watch lasts as long as the returned handle: a counter that goes away simply drops it, so
  // neither the settings nor the counter has to outlive the other.
  [[nodiscard]] std::shared_ptr<CoinWatch> watchCoins(CoinWatch watch);

 private:
  bool flag(const std::string& key) const;  // set: anything but false or absent
  // The stored number within lo..hi: absent, not a number or NaN reads 0 (or lo when 0 is out
  // of range), the rest the nearest value in range; never a cast out of range.
  std::int64_t number(const std::string& key, std::int64_t lo, std::int64_t hi) const;
  int count(const std::string& key) const;  // a counter: 0 .. maxCounter
  void incBy(const std::string& key, int amount);
  void setAndSave(const std::string& key, const Value& value);
  void setCoins(std::int64_t coins);  // within range, saved, and told to the watchers
  bool inRange(int level) const;  // 1 .. totalLevels; other levels read absent
  int levelValue(int level, const char* suffix, int lo, int hi) const;
  int levelSolved(int level) const;  // 0 .. 40
  int levelScore(int level) const;   // minLevelScore .. maxLevelScore
  bool levelFlag(int level, const char* suffix) const;
  DwData& data_;
  DwSound& sound_;
  DwAnalytics& analytics_;
  const StoreTarget& store_;
  Leaderboard* leaderboard_;
  std::string category_;
  std::vector<std::weak_ptr<CoinWatch>> coinWatches_;
};

}  // namespace lm
