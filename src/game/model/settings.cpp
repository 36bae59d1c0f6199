// Settings: the player's progress, the coin ledger and every persisted key with its default.
#include "game/model/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "platform/services/leaderboard.h"

namespace lm {

Settings::Settings(DwData& data, DwSound& sound, DwAnalytics& analytics, const StoreTarget& store,
                   Leaderboard* leaderboard, std::string leaderboardCategory)
    : data_(data),
      sound_(sound),
      analytics_(analytics),
      store_(store),
      leaderboard_(leaderboard),
      category_(std::move(leaderboardCategory)) {}

std::optional<std::string> Settings::init(Content content) {
  levels = std::move(content);
  totalLevels = static_cast<int>(levels.levels.size());
  if (std::optional<std::string> stop = validateContent(levels, totalLevels)) return stop;

  data_.setIfNew("sound", true);
  data_.setIfNew("coins", static_cast<double>(startingCoins));
  data_.setIfNew("puzzlesCompleted", 0.0);
  data_.setIfNew("numWins", 0.0);
  data_.setIfNew("didReview", false);
  data_.setIfNew("totalTime", 0.0);
  data_.setIfNew("hintsUsed", 0.0);
  data_.setIfNew("submittedNewsletter", false);
  data_.setIfNew("numNews", 0.0);
  data_.setIfNew("newsTag", std::string("none"));
  data_.setIfNew("numOpens", 0.0);
  data_.setIfNew("showedTutorial", false);
  data_.setIfNew("vungleDay", 0.0);
  data_.setIfNew("vungleCount", 0.0);
  for (int level = 1; level <= totalLevels; ++level) {
    data_.setIfNew(levelKey(level, "PuzzlesCompleted"), 0.0);
    data_.setIfNew(levelKey(level, "Score"), 0.0);
    data_.setIfNew(levelKey(level, "IsUnlocked"), false);
    data_.setIfNew(levelKey(level, "IsCompleted"), false);
  }
  // What is shown from the store (the balance, each level's count and score) is kept from now on
  // as the value it reads as, so that a hand-edited save agrees with what the player sees.
  auto settle = [this](const std::string& key, std::int64_t value) {
    if (data_.get(key) != std::optional<Value>(static_cast<double>(value))) data_.set(key, static_cast<double>(value));
  };
  coins = static_cast<int>(number("coins", 0, maxCoins));
  settle("coins", coins);
  for (int level = 1; level <= totalLevels; ++level) {
    settle(levelKey(level, "PuzzlesCompleted"), levelSolved(level));
    settle(levelKey(level, "Score"), levelScore(level));
  }
  data_.save();

  updatePuzzlesCompleted();
  updateScore();
  setSound(flag("sound"));
  return std::nullopt;
}

const PuzzleEntry& Settings::puzzle(int level, int number) const {
  static const PuzzleEntry none;
  if (level < 1 || level > static_cast<int>(levels.levels.size())) return none;
  const std::optional<LevelTable>& table = levels.levels[static_cast<std::size_t>(level - 1)];
  if (!table || number < 1 || number > static_cast<int>(table->size())) return none;
  return (*table)[static_cast<std::size_t>(number - 1)];
}

std::string Settings::levelKey(int level, const char* suffix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", level);
  return std::string("level") + digits + suffix;
}

bool Settings::inRange(int level) const { return level >= 1 && level <= totalLevels; }

int Settings::levelValue(int level, const char* suffix, int lo, int hi) const {
  return inRange(level) ? static_cast<int>(number(levelKey(level, suffix), lo, hi)) : 0;
}

int Settings::levelSolved(int level) const { return levelValue(level, "PuzzlesCompleted", 0, puzzlesPerLevel); }
int Settings::levelScore(int level) const { return levelValue(level, "Score", minLevelScore, maxLevelScore); }

bool Settings::levelFlag(int level, const char* suffix) const {
  return inRange(level) && flag(levelKey(level, suffix));
}

bool Settings::isLevelOpen(int level) const {
  if (!inRange(level)) return false;
  return level == 1 || puzzlesCompleted >= unlockStep * (level - 1) || isLevelUnlocked(level);
}

void Settings::updatePuzzlesCompleted() {
  int total = 0;
  for (int level = 1; level <= totalLevels; ++level)
    total += getIsCompleted(level) ? puzzlesPerLevel : levelSolved(level);
  puzzlesCompleted = total;
}

void Settings::updateScore() {
  int total = 0;
  for (int level = 1; level <= totalLevels; ++level) total += levelScore(level);
  score = total;
}

void Settings::savePuzzle(int level, int puzzleNo, int points) {
  if (!inRange(level)) return;
  data_.set(levelKey(level, "PuzzlesCompleted"), static_cast<double>(puzzleNo));
  // Added to the score as it reads, and kept in its range like the balance: a score at the top of
  // its range (a save holding more than its count could give) stays there, so the stored value is
  // still the one the level's row and the total are made of.
  const std::int64_t sum = std::int64_t{levelScore(level)} + points;
  data_.set(levelKey(level, "Score"), static_cast<double>(std::clamp<std::int64_t>(sum, minLevelScore, maxLevelScore)));
  if (puzzleNo == puzzlesPerLevel) data_.set(levelKey(level, "IsCompleted"), true);
  data_.save();
  updatePuzzlesCompleted();
  updateScore();
  if (store_.leaderboard && leaderboard_ && !category_.empty()) leaderboard_->submit(score, category_);
}

void Settings::loadLevel(int level) {
  // A count of 40 on a level never marked completed (a hand-edited save) replays its last
  // puzzle, whose win marks it, rather than opening a puzzle 41 that does not exist.
  puzzleNumber = std::min(levelSolved(level) + 1, puzzlesPerLevel);
  levelNumber = level;
}

std::pair<int, int> Settings::getLevelInfo(int level) const {
  return {levelSolved(level), levelScore(level)};
}

void Settings::setCoins(std::int64_t value) {
  // A balance at the top of its range stays there rather than wrapping round.
  coins = static_cast<int>(std::clamp<std::int64_t>(value, 0, maxCoins));
  data_.set("coins", static_cast<double>(coins));
  data_.save();
  std::erase_if(coinWatches_, [](const auto& w) { return w.expired(); });
  const auto watches = coinWatches_;  // a watcher may start or stop watching meanwhile
  for (const auto& w : watches)
    if (const auto watch = w.lock()) (*watch)(coins);
}

void Settings::addCoins(int amount) { setCoins(std::int64_t{coins} + amount); }

void Settings::useCoins(int amount) { addCoins(-amount); }

void Settings::useCoinsForHint(int price) {
  // Counted first so that the one save of the balance holds both.
  data_.set("hintsUsed", static_cast<double>(count("hintsUsed")) + 1);
  setCoins(std::int64_t{coins} - price);
}

std::shared_ptr<Settings::CoinWatch> Settings::watchCoins(CoinWatch watch) {
  auto handle = std::make_shared<CoinWatch>(std::move(watch));
  coinWatches_.push_back(handle);
  return handle;
}

bool Settings::isLevelUnlocked(int level) const { return levelFlag(level, "IsUnlocked"); }

void Settings::unlockLevel(int level) {
  if (!inRange(level)) return;
  data_.set(levelKey(level, "IsUnlocked"), true);
  data_.save();
  analytics_.logEvent("LEVEL_UNLOCKED", AnalyticsParams{{"totalTimeMinutes", getTotalTime() / 60},
                                                        {"numWinsInTens", getNumWins() / 10},
                                                        {"hintsUsedInTens", getHintsUsed() / 10}});
}

void Settings::resetLevel(int level) {
  if (!inRange(level)) return;
  data_.set(levelKey(level, "PuzzlesCompleted"), 0.0);
  data_.set(levelKey(level, "Score"), 0.0);
  data_.save();
  levelNumber = level;
  puzzleNumber = 0;
  updatePuzzlesCompleted();
  updateScore();
}

bool Settings::getIsCompleted(int level) const { return levelFlag(level, "IsCompleted"); }

std::optional<int> Settings::getShowedContinue() const {
  if (!data_.get("showedContinue")) return std::nullopt;
  return static_cast<int>(number("showedContinue", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Settings::setShowedContinue(int value) { setAndSave("showedContinue", static_cast<double>(value)); }

int Settings::getNumWins() const { return count("numWins"); }
void Settings::incNumWins() { incBy("numWins", 1); }
int Settings::getTotalTime() const { return count("totalTime"); }
void Settings::incTotalTime(int seconds) { incBy("totalTime", seconds); }
int Settings::getHintsUsed() const { return count("hintsUsed"); }
void Settings::incHintsUsed() { incBy("hintsUsed", 1); }
bool Settings::getDidReview() const { return flag("didReview"); }
void Settings::setReviewed() { setAndSave("didReview", true); }
bool Settings::didSubmitNewsletter() const { return flag("submittedNewsletter"); }
void Settings::submittedNewsletter() { setAndSave("submittedNewsletter", true); }
int Settings::getNumNews() const { return count("numNews"); }
void Settings::setNumNews(int n) { setAndSave("numNews", static_cast<double>(n)); }

std::string Settings::getNewsTag() const {
  std::optional<Value> v = data_.get("newsTag");
  if (v) {
    if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
    // The file back-end reads the ids "true" and "false" back as booleans; the tag is the text.
    if (const bool* b = std::get_if<bool>(&*v)) return *b ? "true" : "false";
  }
  return "";
}

void Settings::setNewsTag(const std::string& tag) { setAndSave("newsTag", tag); }
int Settings::getNumOpens() const { return count("numOpens"); }
void Settings::incNumOpens() { incBy("numOpens", 1); }
bool Settings::didShowTutorial() const { return flag("showedTutorial"); }
void Settings::showedTutorial() { setAndSave("showedTutorial", true); }
// A day number is below 0 only on a clock before 1970, and the int range reaches millennia ahead.
std::int64_t Settings::getVungleDay() const {
  return number("vungleDay", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
void Settings::setVungleDay(std::int64_t day) { setAndSave("vungleDay", static_cast<double>(day)); }
int Settings::getVungleCount() const { return count("vungleCount"); }
void Settings::setVungleCount(int n) { setAndSave("vungleCount", static_cast<double>(n)); }
void Settings::incVungleCount() { incBy("vungleCount", 1); }
bool Settings::getSound() const { return flag("sound"); }

void Settings::setSound(bool on) {
  setAndSave("sound", on);
  sound_.setVolume(on ? 1 : 0);
  sound_.canPlaySound = on;
}

bool Settings::flag(const std::string& key) const {
  std::optional<Value> v = data_.get(key);
  if (!v) return false;
  const bool* b = std::get_if<bool>(&*v);
  return !b || *b;
}

std::int64_t Settings::number(const std::string& key, std::int64_t lo, std::int64_t hi) const {
  const std::int64_t none = std::clamp<std::int64_t>(0, lo, hi);
  std::optional<Value> v = data_.get(key);
  if (!v) return none;
  const double* d = std::get_if<double>(&*v);
  if (!d || std::isnan(*d)) return none;
  // Compared as doubles first: only a value strictly inside the range is converted.
  if (*d <= static_cast<double>(lo)) return lo;
  if (*d >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(*d);
}

int Settings::count(const std::string& key) const { return static_cast<int>(number(key, 0, maxCounter)); }

// From the value as read, so a counter that was out of range goes on from the nearest one in it.
void Settings::incBy(const std::string& key, int amount) {
  setAndSave(key, static_cast<double>(count(key)) + amount);
}

void Settings::setAndSave(const std::string& key, const Value& value) {
  data_.set(key, value);
  data_.save();
}

}  // namespace lm
