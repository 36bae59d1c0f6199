// Test helpers for the engine: a clock the test moves by hand, the null back-end's sink that keeps
// every event, and an engine built on both at a 320 x 480 content area.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/time/clock.h"
#include "tests/support/kept_events.h"

namespace lm::test {

class FakeClock final : public Clock {
 public:
  double elapsedMs() const override { return ms_; }
  std::int64_t unixSeconds() const override { return 1'700'000'000 + static_cast<std::int64_t>(ms_ / 1000); }
  void advance(double ms) { ms_ += ms; }

 private:
  double ms_ = 0;
};

struct EngineRig {
  FakeClock clock;
  KeptEvents sink;
  Engine engine{clock, sink, DeviceFacts{}, 320, 480};

  // Lets ms pass in frames of 1/60 s, running what falls due, as the host loop does.
  void run(double ms) {
    const double frame = 1000.0 / 60.0;
    while (ms > 1e-9) {
      double step = ms < frame ? ms : frame;
      clock.advance(step);
      engine.runDue();
      engine.frame(step);
      ms -= step;
    }
    engine.runDue();
  }
  void touch(TouchPhase phase, double x, double y, int id = 0) {
    TouchEvent ev;
    ev.phase = phase;
    ev.x = x;
    ev.y = y;
    ev.touchId = id;
    engine.touchInput(ev);
  }
  void tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }
};

}  // namespace lm::test
