// Stand-ins for the services whose real implementations have not landed yet, so the binary links
// and a headless run reports the same events. Each is to be replaced by the real one.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/audio.h"
#include "platform/services/http.h"
#include "platform/services/reward_video.h"
#include "platform/services/system.h"

namespace lm {

// Plays nothing; reports what would be heard.
class StandInAudio final : public AudioService {
 public:
  explicit StandInAudio(EventSink& sink) : sink_(sink) {}
  Handle load(const std::string& path) override;
  void play(Handle handle) override;
  void setVolume(double volume) override;
  bool supportsMixingMode() const override { return true; }

 private:
  EventSink& sink_;
  std::vector<std::string> names_;  // handle - 1 -> sound name
};

// Opens nothing; answers as the script says (default: opened).
class StandInSystem final : public SystemServices {
 public:
  explicit StandInSystem(EventSink& sink) : sink_(sink) {}
  bool openUrl(const std::string& url) override;
  void showRatePage(const std::string& store, const std::string& id) override;
  void requestSuspend() override;
  void hideStatusBar() override {}

  std::optional<bool> nextAnswer;       // the answer to the next openUrl, then back to true
  std::function<void()> onSuspend;      // the host delivers the suspend event

 private:
  EventSink& sink_;
};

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
