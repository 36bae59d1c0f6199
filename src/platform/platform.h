// Everything the game's modules may ask of the device, handed to the game in one piece.
#pragma once
#include <string>

namespace lm {

class AnalyticsService;
class AudioService;
class Documents;
class Engine;
class HttpClient;
class Leaderboard;
class Notifications;
class RewardVideoNetwork;
class StoreLibrary;
class SystemServices;
class TargetSettings;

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
