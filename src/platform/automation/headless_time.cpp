// Steps virtual time through frames and timer due times.
#include "platform/automation/headless_time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/tween.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/time/timers.h"

namespace lm {

// Whole seconds and the rest apart, so neither product comes near the end of 64 bits however
// long a run goes; the results are those of k * 1000000 / 60 and nowUs * 60 / 1000000.
std::int64_t frameEndUs(std::int64_t k) { return k / 60 * 1000000 + k % 60 * 1000000 / 60; }

std::int64_t nextFrameIndex(std::int64_t nowUs) {
  std::int64_t k = nowUs / 1000000 * 60 + nowUs % 1000000 * 60 / 1000000 + 1;
  while (frameEndUs(k) <= nowUs) ++k;
  while (k > 1 && frameEndUs(k - 1) > nowUs) --k;
  return k;
}

HeadlessTime::HeadlessTime(Engine& engine, VirtualClock& clock, std::function<void()> settle)
    : engine_(engine), clock_(clock), settle_(std::move(settle)) {
  nowUs_ = std::llround(clock_.elapsedMs() * 1000);
}

void HeadlessTime::setClock(std::int64_t us) {
  nowUs_ = us;
  // Measured against the clock's own reading, so rounding never builds up over a long run.
  clock_.advance(static_cast<double>(us) / 1000.0 - clock_.elapsedMs());
}

bool HeadlessTime::idle() const {
  return engine_.tweens.active() == 0 && engine_.frames.count() == 0 && engine_.queue.empty();
}

void HeadlessTime::passUntil(std::int64_t endUs, bool everyFrame,
                             const std::function<void(std::int64_t, bool)>& onStop) {
  while (nowUs_ < endUs) {
    // Answers to the requests made so far are in the queue before anything looks at it, so what
    // happens next never depends on how fast the network was.
    if (settle_) settle_();
    // Frames that would change nothing are skipped; their time still passes and later frames keep
    // to the same grid, so the outcome is that of stepping each one.
    bool skipping = !everyFrame && idle();
    std::int64_t stop = skipping ? endUs : std::min(frameEndUs(nextFrameIndex(nowUs_)), endUs);
    double due = engine_.timers.nextDue();
    if (due >= 0) {
      std::int64_t dueUs = static_cast<std::int64_t>(std::ceil(due * 1000 - 1e-3));
      stop = std::min(stop, std::max(dueUs, nowUs_ + 1));
    }
    std::int64_t k = nextFrameIndex(stop - 1);  // the frame that ends at stop, if any
    bool isFrame = frameEndUs(k) == stop;
    setClock(stop);
    engine_.runDue();
    if (isFrame) engine_.frame(static_cast<double>(frameEndUs(k) - frameEndUs(k - 1)) / 1000.0);
    if (onStop) onStop(nowUs_, isFrame);
  }
}

}  // namespace lm
