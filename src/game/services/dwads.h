// Reward videos: the daily cap, starting a video after a short delay (with an unbounded retry when
// a start fails), the reward, and the per-store start-up of the ad networks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/store_target.h"
#include "platform/services/reward_video.h"

namespace lm {

class Engine;
class Settings;
class DwSound;
class DwEnterprise;
struct SoundRegistry;

class DwAds {
 public:
  static constexpr int videoPrize = 50;
  static constexpr int maxVideosPerDay = 10;
  static constexpr double startDelayMs = 1000;

  // network is null where the store target has no reward-video service.
  // setting(name) gives the per-build setting for this store target, or "".
  DwAds(Engine& engine, Settings& settings, DwSound& sound, const SoundRegistry& sounds,
        DwEnterprise& enterprise, RewardVideoNetwork* network, std::function<std::string(const std::string&)> setting);

  bool canPlayVungleToday();
  void playVungle();
  bool canShowVungle() const;
  bool isVungleAdAvailable() const;
  void initialize();
  void resume();

 private:
  void onNetworkEvent(const VideoEvent& ev);
  void reward();
  std::int64_t today() const;
  Engine& engine_;
  const StoreTarget& store_;  // the engine's
  Settings& settings_;
  DwSound& sound_;
  const SoundRegistry& sounds_;
  DwEnterprise& enterprise_;
  RewardVideoNetwork* network_;
  std::function<std::string(const std::string&)> setting_;
  // Videos the network was asked to show and that have neither ended nor failed to start: each
  // pays for one end event at most, so an end that follows no show pays nothing.
  int unansweredShows_ = 0;
};

}  // namespace lm
