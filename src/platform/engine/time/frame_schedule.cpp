// Frame scheduling for a real-time loop: frames while something moves or just happened, drawing
// only when the picture changed, sleeping until the next timer otherwise.
#include "platform/engine/time/frame_schedule.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/time/timers.h"

namespace lm {

namespace {
// A frame may come this much early: the loop's sleep is in whole milliseconds.
constexpr double kEarlyMs = 1;
}  // namespace

void FrameSchedule::setShown(bool shown) {
  if (shown && !shown_) exposed_ = woken_ = true;
  shown_ = shown;
}

bool FrameSchedule::moving() const { return engine_.animating(); }

bool FrameSchedule::frameDue(double nowMs) const {
  if (!shown_ || !(woken_ || moving())) return false;
  return lastFrameMs_ < 0 || nowMs >= nextFrameMs_ - kEarlyMs;
}

double FrameSchedule::startFrame(double nowMs) {
  // Only a frame that follows a moving one carries the time since; a stall (a debugger, a
  // suspended laptop) must not fling every tween to its end in one frame either.
  double dt = lastFrameMoving_ && lastFrameMs_ >= 0 ? std::clamp(nowMs - lastFrameMs_, 0.0, 100.0) : frameMs_;
  // Frames keep to the frame rate's grid while they come on time, so the early margin does not
  // add up to more frames than the rate; a late one (or the first after a rest) starts the grid
  // afresh.
  nextFrameMs_ = nowMs - nextFrameMs_ < frameMs_ ? nextFrameMs_ + frameMs_ : nowMs + frameMs_;
  lastFrameMs_ = nowMs;
  lastFrameMoving_ = moving();
  woken_ = false;
  return dt;
}

bool FrameSchedule::outOfDate() const {
  if (!shown_) return false;
  return exposed_ || (engine_.stage && engine_.stage->changed()) || engine_.alerts.revision() != drawnAlert_;
}

double FrameSchedule::nextDrawMs() const {
  // Not early, as frames may be: the loop's sleep rounds up to whole milliseconds anyway.
  return drawIntervalMs_ > 0 && lastDrawnMs_ >= 0 ? lastDrawnMs_ + drawIntervalMs_ : 0;
}

bool FrameSchedule::drawDue() const { return outOfDate() && engine_.clock.elapsedMs() >= nextDrawMs(); }

void FrameSchedule::drawn() {
  lastDrawnMs_ = engine_.clock.elapsedMs();
  exposed_ = false;
  if (engine_.stage) engine_.stage->clearChanged();
  drawnAlert_ = engine_.alerts.revision();
}

double FrameSchedule::sleepMs(double nowMs) const {
  double sleep = -1;  // until an event
  auto sooner = [&sleep](double ms) { sleep = sleep < 0 ? ms : std::min(sleep, ms); };
  // A picture out of date is drawn as soon as the draw interval allows; input meanwhile changes
  // it further and is drawn with it.
  if (outOfDate()) sooner(std::max(0.0, nextDrawMs() - nowMs));
  if (shown_ && (woken_ || moving())) {
    sooner(lastFrameMs_ < 0 ? 0 : std::max(0.0, nextFrameMs_ - kEarlyMs - nowMs));
    return sleep;
  }
  if (!engine_.queue.empty()) return 0;
  double due = engine_.timers.nextDue();
  if (due >= 0) sooner(std::max(0.0, due - nowMs));
  return sleep;
}

}  // namespace lm
