// The reward-video network: started with an app id and a listener; readiness; show a video.
#pragma once
#include <functional>
#include <string>

namespace lm {

struct VideoEvent {
  enum class Type { Start, End } type = Type::Start;
  bool error = false;  // start events only
};

class RewardVideoNetwork {
 public:
  virtual ~RewardVideoNetwork() = default;
  virtual void start(const std::string& appId, std::function<void(const VideoEvent&)> listener) = 0;
  virtual bool isReady() const = 0;
  virtual void show() = 0;  // incentivised, close control hidden, no entry animation
};

}  // namespace lm
