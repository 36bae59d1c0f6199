// Everything the game's modules may ask of the device, handed to the game in one piece.
#pragma once
#include <string>

#include "platform/engine/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/services/target_settings.h"
#include "platform/services/http.h"
#include "platform/services/leaderboard.h"
#include "platform/services/notifications.h"
#include "platform/services/reward_video.h"
#include "platform/services/storage.h"
#include "platform/services/system.h"

namespace lm {

struct Platform {
  Engine& engine;
  AudioService& mixingAudio;  // apple, windows, nook, none
  AudioService& eventAudio;   // amazon, google (one mixer may stand behind both)
  SystemServices& system;
  Notifications& notifications;
  Leaderboard& leaderboard;
  AnalyticsService& analytics;
  RewardVideoNetwork& rewardVideo;
  HttpClient& http;
  const TargetSettings& buildSettings;  // the per-build settings, keyed by the name in device.store
  StoreLibrary& storeLibrary;
  Documents& documents;
  std::string dataRoot;  // where images/, sounds/, fonts/ and levels/ are found
  std::string levelsDir;
};

}  // namespace lm
