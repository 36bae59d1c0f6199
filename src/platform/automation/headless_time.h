// Virtual time for headless runs: moves the clock to a target frame by frame at 60 per second,
// stopping at each timer's due time too, so that timers fire when they are due.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/time/clock.h"
#include "platform/engine/engine.h"

namespace lm {

// Frame k ends at k * 1000000 / 60 microseconds, whatever the waits were split into.
std::int64_t frameEndUs(std::int64_t k);
// The first frame that ends after nowUs.
std::int64_t nextFrameIndex(std::int64_t nowUs);

class HeadlessTime {
 public:
  // settle runs before each step of time (the network answers of a headless run are waited for
  // there).
  HeadlessTime(Engine& engine, VirtualClock& clock, std::function<void()> settle = {});
  std::int64_t nowUs() const { return nowUs_; }

  // Moves time up to endUs. At each stop: settle, the clock is set, runDue, and on a frame
  // boundary frame(dt); then onStop(nowUs, wasFrame). everyFrame: stop at every frame even when
  // nothing is animating (a drag moves once per frame).
  void passUntil(std::int64_t endUs, bool everyFrame, const std::function<void(std::int64_t, bool)>& onStop);

 private:
  void setClock(std::int64_t us);
  bool idle() const;  // nothing a frame would change: no tweens, no frame callbacks, nothing queued
  Engine& engine_;
  VirtualClock& clock_;
  std::function<void()> settle_;
  std::int64_t nowUs_ = 0;
};

}  // namespace lm
