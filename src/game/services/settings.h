// The module settings: the single owner of the player's progress, as every other module reaches
// it. The rules are Progress's; each change they return is written to the store and saved before
// the operation returns, and then the sound module, analytics, the leaderboard and whoever shows
// the balance are told what they follow.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/progress.h"
#include "game/services/dwdata.h"
#include "game/store_target.h"

namespace lm {

class DwSound;
class DwAnalytics;
class Leaderboard;

class Settings : public Progress {
 public:
  // leaderboard may be null (a store target without one); category is the per-build setting.
  Settings(DwData& data, DwSound& sound, DwAnalytics& analytics, const StoreTarget& store,
           Leaderboard* leaderboard, std::string leaderboardCategory);

  // Registers the content and validates it, then the defaults, the values kept as they read and
  // the sound switch; the message when start-up must stop.
  std::optional<std::string> init(Content content);

  // Every operation of the rules that changes a key, carried out.
  void savePuzzle(int level, int puzzle, int points) { apply(Progress::savePuzzle(level, puzzle, points)); }
  // A win: the solve and its prize saved together, at once. The balance shown moves only when
  // showCoins() is called, so that the win's counter can count the prize in a moment later.
  void savePuzzleWithPrize(int level, int puzzle, int points, int prize);
  void addCoins(int amount) { apply(Progress::addCoins(amount)); }
  void useCoins(int amount) { apply(Progress::useCoins(amount)); }
  void useCoinsForHint(int price) { apply(Progress::useCoinsForHint(price)); }
  void unlockLevel(int level) { apply(Progress::unlockLevel(level)); }
  void resetLevel(int level) { apply(Progress::resetLevel(level)); }
  void setShowedContinue(int value) { apply(Progress::setShowedContinue(value)); }
  void incNumWins() { apply(Progress::incNumWins()); }
  void incTotalTime(int seconds) { apply(Progress::incTotalTime(seconds)); }
  void incHintsUsed() { apply(Progress::incHintsUsed()); }
  void setReviewed() { apply(Progress::setReviewed()); }
  void submittedNewsletter() { apply(Progress::submittedNewsletter()); }
  void setNumNews(int n) { apply(Progress::setNumNews(n)); }
  void setNewsTag(const std::string& tag) { apply(Progress::setNewsTag(tag)); }
  void incNumOpens() { apply(Progress::incNumOpens()); }
  void showedTutorial() { apply(Progress::showedTutorial()); }
  void setVungleDay(std::int64_t day) { apply(Progress::setVungleDay(day)); }
  void setVungleCount(int n) { apply(Progress::setVungleCount(n)); }
  void incVungleCount() { apply(Progress::incVungleCount()); }
  void setSound(bool on) { apply(Progress::setSound(on)); }

  DwData& data() { return data_; }

  // Whoever shows the balance is told of every change to it, so that a counter built before a
  // prize lands (the level menu reached within the prize's delay) still shows what is saved.
  using CoinWatch = std::function<void(int coins)>;
  // The watch lasts as long as the returned handle: a counter that goes away simply drops it, so
  // neither the settings nor the counter has to outlive the other.
  [[nodiscard]] std::shared_ptr<CoinWatch> watchCoins(CoinWatch watch);
  // Tells every watch the balance as it is.
  void showCoins();

 private:
  void writeToStore(const ProgressChange& change);  // the keys, in order
  void save();
  void apply(const ProgressChange& change);  // written, saved, then told
  DwData& data_;
  DwSound& sound_;
  DwAnalytics& analytics_;
  const StoreTarget& store_;
  Leaderboard* leaderboard_;
  std::string category_;
  std::vector<std::weak_ptr<CoinWatch>> coinWatches_;
};

}  // namespace lm
