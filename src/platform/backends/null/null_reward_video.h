// A reward-video network with no videos: ready when told, counts the shows, and lets a test
// send the network's start and end events.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/reward_video.h"

namespace lm {

class NullRewardVideo final : public RewardVideoNetwork {
 public:
  void start(const std::string& appId, std::function<void(const VideoEvent&)> listener) override {
    startedWith.push_back(appId);
    listener_ = std::move(listener);
  }
  bool isReady() const override { return ready; }
  void show() override { ++shows; }
  // Delivers an event to the listener the game started the network with; false if never started.
  bool send(VideoEvent::Type type, bool error = false) {
    if (!listener_) return false;
    listener_(VideoEvent{type, error});
    return true;
  }

  bool ready = false;
  int shows = 0;
  std::vector<std::string> startedWith;

 private:
  std::function<void(const VideoEvent&)> listener_;
};

}  // namespace lm
