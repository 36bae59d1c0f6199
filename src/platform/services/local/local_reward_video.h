// The reward-video network on this machine: readiness and the start and end events come from
// outside (the automation video commands), and a window run played by a person shows a short
// placeholder instead of a video.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/reward_video.h"

namespace lm {

class TextObject;

// The charsets the placeholder says what it is in (the game registers them); a name the engine
// does not know leaves that line out.
struct PlaceholderCharsets {
  std::string title, body, countdown;
};

class LocalRewardVideo final : public RewardVideoNetwork {
 public:
  static constexpr double placeholderMs = 3000;
  static constexpr const char* placeholderTitle = "REWARD VIDEO";
  static constexpr const char* placeholderBody =
      "A stand-in for an advertiser's video, which would play here on a phone.";
  // What the countdown under the bar reads with s whole seconds to go.
  static std::string secondsLeft(int s);

  // In a window run a video is ready from the start, so the main menu offers Free Coins; a
  // headless run waits for a "video ready" command. A window run played by a person (no script)
  // shows the placeholder and reports its own start and end; under a script the events wait for
  // deliver(), as the video commands say.
  LocalRewardVideo(Engine& engine, EventSink& sink, bool windowRun, bool scripted, PlaceholderCharsets charsets = {});
  ~LocalRewardVideo() override;
  LocalRewardVideo(const LocalRewardVideo&) = delete;
  LocalRewardVideo& operator=(const LocalRewardVideo&) = delete;

  void start(const std::string& appId, std::function<void(const VideoEvent&)> listener) override;
  bool isReady() const override { return ready_; }
  void show() override;

  void setReady(bool ready) { ready_ = ready; }
  // Reaches the listener later, from the event queue, as the network's own events would.
  void deliver(const VideoEvent& ev);
  bool playing() const { return overlay_ != nullptr; }  // the placeholder is on screen

 private:
  void finishPlaceholder();
  void label(double barTop, double barBottom);
  Engine& engine_;
  EventSink& sink_;
  bool placeholder_;
  bool ready_;
  std::function<void(const VideoEvent&)> listener_;
  PlaceholderCharsets charsets_;
  std::shared_ptr<Group> overlay_;
  std::vector<std::shared_ptr<TextObject>> texts_;  // released with the overlay
  std::shared_ptr<TextObject> countdown_;
  // Queued events and the placeholder's tween hold this weakly, so none outlives the network.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lm
