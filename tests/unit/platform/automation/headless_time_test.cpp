// Virtual time: the frame grid, frames stepped while something animates, timers at their due time.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/automation/headless_time.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/geometry.h"
#include "platform/engine/scene/tween.h"

namespace lm {
namespace {

TEST(FrameGrid, FramesEndOnWholeMicrosecondsAtSixtyPerSecond) {
  EXPECT_EQ(frameEndUs(0), 0);
  EXPECT_EQ(frameEndUs(1), 16666);
  EXPECT_EQ(frameEndUs(2), 33333);
  EXPECT_EQ(frameEndUs(60), 1000000);
  EXPECT_EQ(frameEndUs(60 * 3600 * 24), 86400000000LL);
  struct Case {
    std::int64_t nowUs, next;
  };
  for (Case c : {Case{0, 1}, Case{16665, 1}, Case{16666, 2}, Case{16667, 2}, Case{999999, 60}, Case{1000000, 61}})
    EXPECT_EQ(nextFrameIndex(c.nowUs), c.next) << c.nowUs;
}

using HeadlessTimeTest = EngineFixture;

TEST_F(HeadlessTimeTest, StepsEveryFrameWhileSomethingRunsOnFrames) {
  std::vector<double> dts;
  engine.frames.add([&](double dt) { dts.push_back(dt); });
  HeadlessTime time(engine, clock);
  time.passUntil(500000, false, {});
  time.passUntil(1000000, false, {});  // split waits keep to the same grid
  ASSERT_EQ(dts.size(), 60u);
  double total = 0;
  for (double dt : dts) total += dt;
  EXPECT_NEAR(total, 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(clock.elapsedMs(), 1000.0);
}

TEST_F(HeadlessTimeTest, TimersFireAtTheirDueTimeBetweenFrames) {
  std::vector<double> firedAt;
  engine.frames.add([](double) {});
  engine.after(1005, [&] { firedAt.push_back(clock.elapsedMs()); });
  engine.after(2500, [&] { firedAt.push_back(clock.elapsedMs()); });
  HeadlessTime time(engine, clock);
  time.passUntil(3000000, false, {});
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_DOUBLE_EQ(firedAt[0], 1005.0);
  EXPECT_DOUBLE_EQ(firedAt[1], 2500.0);
}

TEST_F(HeadlessTimeTest, IdleTimePassesWithoutLosingTheTimersOrTheFramesAfter) {
  // Nothing animates at first; a timer after an hour starts a tween, which then gets its frames.
  auto box = newRect(&engine.sceneLayer(), 0, 0, 10, 10, Color{});
  std::vector<double> ends;
  engine.after(3600000, [&] {
    TweenTo to;
    to.x = 100;
    engine.tween(box, to, 100, 0, Easing::Linear, [&] { ends.push_back(clock.elapsedMs()); });
  });
  HeadlessTime time(engine, clock);
  time.passUntil(3601000000LL, false, {});
  ASSERT_EQ(ends.size(), 1u);
  // The tween's 100 ms end on the seventh frame after the timer (frames keep to the 60 Hz grid).
  EXPECT_NEAR(ends[0], 3600100.0, 17.0);
  EXPECT_DOUBLE_EQ(box->x, 100);
  EXPECT_EQ(clock.unixSeconds(), 1700000000 + 3601);
}

}  // namespace
}  // namespace lm
