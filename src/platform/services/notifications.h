// Local notifications: schedule one with a delay, a text and a sound; cancel all of the game's.
#pragma once
#include <string>

namespace lm {

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void schedule(double delaySeconds, const std::string& text, const std::string& sound) = 0;
  virtual void cancelAll() = 0;
  virtual std::size_t pendingCount() const = 0;
};

}  // namespace lm
