// Stand-ins for the services whose real implementations have not landed yet, so the binary links
// and a headless run reports the same events. Each is to be replaced by the real one.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/services/http.h"
#include "platform/services/reward_video.h"

namespace lm {

// No network: every request is reported and answered as failed, on the event thread.
class StandInHttp final : public HttpClient {
 public:
  StandInHttp(EventQueue& queue, EventSink& sink) : queue_(queue), sink_(sink) {}
  void get(const std::string& url, std::function<void(bool error, std::string body)> done) override;

 private:
  EventQueue& queue_;
  EventSink& sink_;
};

// A reward-video network whose readiness and events the script sets.
class StandInRewardVideo final : public RewardVideoNetwork {
 public:
  StandInRewardVideo(EventQueue& queue, EventSink& sink) : queue_(queue), sink_(sink) {}
  void start(const std::string& appId, std::function<void(const VideoEvent&)> listener) override;
  bool isReady() const override { return ready_; }
  void show() override;

  void setReady(bool ready) { ready_ = ready; }
  void deliver(const VideoEvent& ev);  // posted to the listener on the event thread

 private:
  EventQueue& queue_;
  EventSink& sink_;
  std::function<void(const VideoEvent&)> listener_;
  bool ready_ = false;
};

}  // namespace lm
