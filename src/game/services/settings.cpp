// Settings: the changes of the progress rules saved, and told to the services that follow them.
#include "game/services/settings.h"

#include <utility>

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
  if (std::optional<std::string> stop = registerContent(std::move(content))) return stop;
  const std::vector<std::pair<std::string, Value>> stored = data_.all();
  writeToStore(open(SaveState(stored.begin(), stored.end())));
  save();
  setSound(getSound());
  return std::nullopt;
}

void Settings::writeToStore(const ProgressChange& change) {
  for (const auto& [key, value] : change.writes) data_.set(key, value);
}

void Settings::save() {
  const bool wasInMemory = data_.inMemory();
  data_.save();
  // A store that opened at last holds what was played meanwhile and may hold keys of its own:
  // from now on the rules read what it holds.
  if (wasInMemory && !data_.inMemory()) {
    const std::vector<std::pair<std::string, Value>> stored = data_.all();
    holdSaved(SaveState(stored.begin(), stored.end()));
  }
}

void Settings::apply(const ProgressChange& change) {
  if (change.writes.empty()) return;
  writeToStore(change);
  save();
  if (change.sound) {
    sound_.setVolume(*change.sound ? 1 : 0);
    sound_.canPlaySound = *change.sound;
  }
  if (change.coins) showCoins();
  if (change.solved && store_.leaderboard && leaderboard_ && !category_.empty()) leaderboard_->submit(score, category_);
  if (change.levelUnlocked) {
    analytics_.logEvent("LEVEL_UNLOCKED", AnalyticsParams{{"totalTimeMinutes", getTotalTime() / 60},
                                                          {"numWinsInTens", getNumWins() / 10},
                                                          {"hintsUsedInTens", getHintsUsed() / 10}});
  }
}

void Settings::savePuzzleWithPrize(int level, int puzzle, int points, int prize) {
  ProgressChange change = Progress::savePuzzle(level, puzzle, points, prize);
  change.coins = false;  // saved now, shown when the win pays it out on screen
  apply(change);
}

void Settings::showCoins() {
  std::erase_if(coinWatches_, [](const auto& w) { return w.expired(); });
  const auto watches = coinWatches_;  // a watcher may start or stop watching meanwhile
  for (const auto& w : watches)
    if (const auto watch = w.lock()) (*watch)(coins);
}

std::shared_ptr<Settings::CoinWatch> Settings::watchCoins(CoinWatch watch) {
  auto handle = std::make_shared<CoinWatch>(std::move(watch));
  coinWatches_.push_back(handle);
  return handle;
}

}  // namespace lm
