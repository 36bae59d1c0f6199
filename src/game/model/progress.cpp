// Progress: the coin ledger, unlocks, scores and counters over the values a save holds.
#include "game/model/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace lm {

namespace {

// The one reading of a stored value as a flag or a number, whichever back-end kept it. A value
// is meant as what it says: the texts "true" and "false" are the flags (as the file back-end has
// always read them, so the library's store reads them the same), and a text that is a number
// in full, such as "1000", is that number. Anything else keeps the rule of its kind: a flag is
// set unless false or absent, and what is no number reads as none.
std::optional<bool> asFlag(const SavedValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    if (*s == "true") return true;
    if (*s == "false") return false;
  }
  return std::nullopt;
}

// A number written as JSON writes one: an optional minus, digits, an optional fraction and an
// optional exponent, and nothing else ("12abc", " 12", "+12", "inf" and "nan" are no numbers).
bool isNumberText(const std::string& s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (!digits()) return false;
  if (i < s.size() && s[i] == '.' && (++i, !digits())) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

std::optional<double> asNumber(const SavedValue& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  const std::string* s = std::get_if<std::string>(&v);
  if (!s || !isNumberText(*s)) return std::nullopt;
  // Read in the classic locale, whatever the player's says a decimal point is.
  std::istringstream in(*s);
  in.imbue(std::locale::classic());
  double d = 0;
  in >> d;
  if (in.fail() && !std::isinf(d)) return std::nullopt;
  if (!std::isfinite(d)) return std::nullopt;  // too large for a double: no number we can keep
  return d;
}

}  // namespace

std::optional<std::string> Progress::registerContent(Content content) {
  levels = std::move(content);
  totalLevels = static_cast<int>(levels.levels.size());
  return validateContent(levels, totalLevels);
}

ProgressChange Progress::open(SaveState saved) {
  saved_ = std::move(saved);
  ProgressChange change;
  auto setIfNew = [&](const std::string& key, SavedValue value) {
    if (!saved_.count(key)) write(change, key, std::move(value));
  };
  setIfNew("sound", true);
  setIfNew("coins", static_cast<double>(startingCoins));
  setIfNew("puzzlesCompleted", 0.0);
  setIfNew("numWins", 0.0);
  setIfNew("didReview", false);
  setIfNew("totalTime", 0.0);
  setIfNew("hintsUsed", 0.0);
  setIfNew("submittedNewsletter", false);
  setIfNew("numNews", 0.0);
  setIfNew("newsTag", std::string("none"));
  setIfNew("numOpens", 0.0);
  setIfNew("showedTutorial", false);
  setIfNew("vungleDay", 0.0);
  setIfNew("vungleCount", 0.0);
  for (int level = 1; level <= totalLevels; ++level) {
    setIfNew(levelKey(level, "PuzzlesCompleted"), 0.0);
    setIfNew(levelKey(level, "Score"), 0.0);
    setIfNew(levelKey(level, "IsUnlocked"), false);
    setIfNew(levelKey(level, "IsCompleted"), false);
  }
  auto settle = [&](const std::string& key, std::int64_t value) {
    if (get(key) != std::optional<SavedValue>(static_cast<double>(value))) write(change, key, static_cast<double>(value));
  };
  coins = static_cast<int>(number("coins", 0, maxCoins));
  settle("coins", coins);
  for (int level = 1; level <= totalLevels; ++level) {
    settle(levelKey(level, "PuzzlesCompleted"), levelSolved(level));
    settle(levelKey(level, "Score"), levelScore(level));
  }
  updatePuzzlesCompleted();
  updateScore();
  return change;
}

const PuzzleEntry& Progress::puzzle(int level, int number) const {
  static const PuzzleEntry none;
  if (level < 1 || level > static_cast<int>(levels.levels.size())) return none;
  const std::optional<LevelTable>& table = levels.levels[static_cast<std::size_t>(level - 1)];
  if (!table || number < 1 || number > static_cast<int>(table->size())) return none;
  return (*table)[static_cast<std::size_t>(number - 1)];
}

std::string Progress::levelKey(int level, const char* suffix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", level);
  return std::string("level") + digits + suffix;
}

bool Progress::inRange(int level) const { return level >= 1 && level <= totalLevels; }

int Progress::levelValue(int level, const char* suffix, int lo, int hi) const {
  return inRange(level) ? static_cast<int>(number(levelKey(level, suffix), lo, hi)) : 0;
}

int Progress::levelSolved(int level) const { return levelValue(level, "PuzzlesCompleted", 0, puzzlesPerLevel); }
int Progress::levelScore(int level) const { return levelValue(level, "Score", minLevelScore, maxLevelScore); }

bool Progress::levelFlag(int level, const char* suffix) const {
  return inRange(level) && flag(levelKey(level, suffix));
}

bool Progress::isLevelOpen(int level) const {
  if (!inRange(level)) return false;
  return level == 1 || puzzlesCompleted >= unlockStep * (level - 1) || isLevelUnlocked(level);
}

void Progress::updatePuzzlesCompleted() {
  int total = 0;
  for (int level = 1; level <= totalLevels; ++level)
    total += getIsCompleted(level) ? puzzlesPerLevel : levelSolved(level);
  puzzlesCompleted = total;
}

void Progress::updateScore() {
  int total = 0;
  for (int level = 1; level <= totalLevels; ++level) total += levelScore(level);
  score = total;
}

ProgressChange Progress::savePuzzle(int level, int puzzleNo, int points, int prize) {
  ProgressChange change;
  if (!inRange(level)) return change;
  if (prize != 0) setCoins(change, std::int64_t{coins} + prize);
  // Added to the score as it reads, and kept in its range like the balance: a score at the top of
  // its range (a save holding more than its count could give) stays there, so the stored value is
  // still the one the level's row and the total are made of.
  const std::int64_t sum = std::int64_t{levelScore(level)} + points;
  write(change, levelKey(level, "PuzzlesCompleted"), static_cast<double>(puzzleNo));
  write(change, levelKey(level, "Score"), static_cast<double>(std::clamp<std::int64_t>(sum, minLevelScore, maxLevelScore)));
  if (puzzleNo == puzzlesPerLevel) write(change, levelKey(level, "IsCompleted"), true);
  updatePuzzlesCompleted();
  updateScore();
  change.solved = true;
  return change;
}

void Progress::loadLevel(int level) {
  // A count of 40 on a level never marked completed (a hand-edited save) replays its last
  // puzzle, whose win marks it, rather than opening a puzzle 41 that does not exist.
  puzzleNumber = std::min(levelSolved(level) + 1, puzzlesPerLevel);
  levelNumber = level;
}

std::pair<int, int> Progress::getLevelInfo(int level) const {
  return {levelSolved(level), levelScore(level)};
}

void Progress::setCoins(ProgressChange& change, std::int64_t value) {
  // A balance at the top of its range stays there rather than wrapping round.
  coins = static_cast<int>(std::clamp<std::int64_t>(value, 0, maxCoins));
  write(change, "coins", static_cast<double>(coins));
  change.coins = true;
}

ProgressChange Progress::addCoins(int amount) {
  ProgressChange change;
  setCoins(change, std::int64_t{coins} + amount);
  return change;
}

ProgressChange Progress::useCoins(int amount) { return addCoins(-amount); }

ProgressChange Progress::useCoinsForHint(int price) {
  ProgressChange change;
  // Counted first so that the one save of the balance holds both.
  write(change, "hintsUsed", static_cast<double>(count("hintsUsed")) + 1);
  setCoins(change, std::int64_t{coins} - price);
  return change;
}

bool Progress::isLevelUnlocked(int level) const { return levelFlag(level, "IsUnlocked"); }

ProgressChange Progress::unlockLevel(int level) {
  ProgressChange change;
  if (!inRange(level)) return change;
  write(change, levelKey(level, "IsUnlocked"), true);
  change.levelUnlocked = true;
  return change;
}

ProgressChange Progress::resetLevel(int level) {
  ProgressChange change;
  if (!inRange(level)) return change;
  write(change, levelKey(level, "PuzzlesCompleted"), 0.0);
  write(change, levelKey(level, "Score"), 0.0);
  levelNumber = level;
  puzzleNumber = 0;
  updatePuzzlesCompleted();
  updateScore();
  return change;
}

bool Progress::getIsCompleted(int level) const { return levelFlag(level, "IsCompleted"); }

std::optional<int> Progress::getShowedContinue() const {
  if (!get("showedContinue")) return std::nullopt;
  return static_cast<int>(number("showedContinue", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ProgressChange Progress::setShowedContinue(int value) { return setOne("showedContinue", static_cast<double>(value)); }

int Progress::getNumWins() const { return count("numWins"); }
ProgressChange Progress::incNumWins() { return incBy("numWins", 1); }
int Progress::getTotalTime() const { return count("totalTime"); }
ProgressChange Progress::incTotalTime(int seconds) { return incBy("totalTime", seconds); }
int Progress::getHintsUsed() const { return count("hintsUsed"); }
ProgressChange Progress::incHintsUsed() { return incBy("hintsUsed", 1); }
bool Progress::getDidReview() const { return flag("didReview"); }
ProgressChange Progress::setReviewed() { return setOne("didReview", true); }
bool Progress::didSubmitNewsletter() const { return flag("submittedNewsletter"); }
ProgressChange Progress::submittedNewsletter() { return setOne("submittedNewsletter", true); }
int Progress::getNumNews() const { return count("numNews"); }
ProgressChange Progress::setNumNews(int n) { return setOne("numNews", static_cast<double>(n)); }

std::string Progress::getNewsTag() const {
  std::optional<SavedValue> v = get("newsTag");
  if (v) {
    if (const std::string* s = std::get_if<std::string>(&*v)) return *s;
    // The file back-end reads the ids "true" and "false" back as booleans; the tag is the text.
    if (const bool* b = std::get_if<bool>(&*v)) return *b ? "true" : "false";
  }
  return "";
}

ProgressChange Progress::setNewsTag(const std::string& tag) { return setOne("newsTag", tag); }
int Progress::getNumOpens() const { return count("numOpens"); }
ProgressChange Progress::incNumOpens() { return incBy("numOpens", 1); }
bool Progress::didShowTutorial() const { return flag("showedTutorial"); }
ProgressChange Progress::showedTutorial() { return setOne("showedTutorial", true); }
// A day number is below 0 only on a clock before 1970, and the int range reaches millennia ahead.
std::int64_t Progress::getVungleDay() const {
  return number("vungleDay", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
ProgressChange Progress::setVungleDay(std::int64_t day) { return setOne("vungleDay", static_cast<double>(day)); }
int Progress::getVungleCount() const { return count("vungleCount"); }
ProgressChange Progress::setVungleCount(int n) { return setOne("vungleCount", static_cast<double>(n)); }
ProgressChange Progress::incVungleCount() { return incBy("vungleCount", 1); }
bool Progress::getSound() const { return flag("sound"); }

ProgressChange Progress::setSound(bool on) {
  ProgressChange change = setOne("sound", on);
  change.sound = on;
  return change;
}

std::optional<SavedValue> Progress::get(const std::string& key) const {
  auto it = saved_.find(key);
  if (it == saved_.end()) return std::nullopt;
  return it->second;
}

void Progress::write(ProgressChange& change, const std::string& key, SavedValue value) {
  saved_[key] = value;
  change.writes.emplace_back(key, std::move(value));
}

bool Progress::flag(const std::string& key) const {
  std::optional<SavedValue> v = get(key);
  if (!v) return false;
  return asFlag(*v).value_or(true);
}

std::int64_t Progress::number(const std::string& key, std::int64_t lo, std::int64_t hi) const {
  const std::int64_t none = std::clamp<std::int64_t>(0, lo, hi);
  std::optional<SavedValue> v = get(key);
  if (!v) return none;
  const std::optional<double> d = asNumber(*v);
  if (!d || std::isnan(*d)) return none;
  // Compared as doubles first: only a value strictly inside the range is converted.
  if (*d <= static_cast<double>(lo)) return lo;
  if (*d >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(*d);
}

int Progress::count(const std::string& key) const { return static_cast<int>(number(key, 0, maxCounter)); }

// From the value as read, so a counter that was out of range goes on from the nearest one in it.
ProgressChange Progress::incBy(const std::string& key, int amount) {
  return setOne(key, static_cast<double>(count(key)) + amount);
}

ProgressChange Progress::setOne(const std::string& key, SavedValue value) {
  ProgressChange change;
  write(change, key, std::move(value));
  return change;
}

}  // namespace lm
