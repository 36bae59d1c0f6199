// The services of one run: one list for a window, a headless run and the page. Each composition
// root (app.cpp, web/web_app.cpp) fills it with its own backends; the platform the game is handed
// and the script driver's hooks into the game are made from it the same way everywhere.
#pragma once
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/automation/driver.h"
#include "platform/draw/canvas.h"
#include "platform/draw/text_measurer.h"
#include "platform/platform.h"
#include "platform/services/local/local_reward_video.h"

namespace lm {

struct Services {
  std::unique_ptr<Documents> documents;
  std::unique_ptr<StoreLibrary> storeLibrary;
  std::unique_ptr<Notifications> notifications;
  std::unique_ptr<Leaderboard> leaderboard;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<AudioService> audio;  // mixing and event audio both
  std::unique_ptr<SystemServices> system;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<LocalRewardVideo> rewardVideo;
  // What the alerts are laid out with, and what the frames are drawn on.
  std::shared_ptr<const TextMeasurer> textMeasurer;
  std::unique_ptr<Canvas> canvas;

  // The platform over these services, for engine, with the build's settings and where the data is.
  std::unique_ptr<Platform> platform(Engine& engine, const TargetSettings& settings, std::string dataRoot,
                                     std::string levelsDir) {
    return std::make_unique<Platform>(Platform{engine, *audio, *audio, *system, *notifications, *leaderboard,
                                               *analytics, *rewardVideo, *http, settings, *storeLibrary, *documents,
                                               std::move(dataRoot), std::move(levelsDir)});
  }
};

// The script driver's hooks into the game and the reward videos, as every run has them; the
// screenshot, the url answer and quit are each run's own.
inline DriverHooks gameHooks(Game& game, LocalRewardVideo& rewardVideo) {
  DriverHooks h;
  h.suspend = [&game] { game.lifecycle(LifecycleEvent::Suspend); };
  h.resume = [&game] { game.lifecycle(LifecycleEvent::Resume); };
  h.progress = [&game] { return game.progressState(); };
  h.store = [&game] { return game.storeState(); };
  h.board = [&game] { return game.boardState(); };
  h.videoReady = [&rewardVideo](bool ready) { rewardVideo.setReady(ready); };
  h.videoEvent = [&rewardVideo](const VideoEvent& ev) { rewardVideo.deliver(ev); };
  return h;
}

}  // namespace lm
