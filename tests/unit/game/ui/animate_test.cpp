// animate: jiggle's scale steps and their rest, blink's opacity steps, the shake and the pulse,
// the fade, stopping an animation, and what each leaves when less motion is asked for.
#include "game/ui/animate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/time/clock.h"
#include "platform/event_sink.h"

namespace lm {
namespace {

// Starts the animation helpers on an Engine under a VirtualClock, steps it in small frames and
// compares an object's scale, alpha or x with the value due at that moment. A test makes an
// object, calls a helper, then alternates run with its checks. Several tests end by asking
// engine.tweens.active() for zero, so a tween left behind fails them even when the object looks
// right.
class Animate : public ::testing::Test {
 protected:
  Animate() : engine(clock, sink, DeviceFacts{}, 320, 480) {}
  std::shared_ptr<RectObject> object() {
    auto r = std::make_shared<RectObject>();
    r->width = r->height = 46;
    return r;
  }
  void run(double ms) {  // frames of 5 ms
    // A length that is no multiple of 5 rounds up to a whole frame: run(12) would step at 0, 5 and
    // 10, which is 15 ms.
    for (double t = 0; t < ms - 1e-9; t += 5) engine.frame(5);
  }
  // Stays ahead of engine, as does sink: members are built in declaration order and engine's
  // constructor is handed both.
  VirtualClock clock{0};
  NullEventSink sink;
  Engine engine;
};

TEST_F(Animate, JiggleGoesUpByThirtyPercentAndBack) {
  auto tile = object();
  tile->setScale(0.77);
  jiggle(engine, tile, 0.77);
  run(10);
  // The rise takes 20 ms, so 10 ms is its half-way point; the return takes 40 ms, which puts its
  // half-way point at 40 ms and rest at 60.
  EXPECT_NEAR(tile->xScale, 0.77 + 0.77 * 0.3 * ease(Easing::InExpo, 0.5), 1e-9);  // exponential ease-in
  run(10);
  EXPECT_NEAR(tile->xScale, 0.77 * 1.3, 1e-9);
  EXPECT_NEAR(tile->yScale, 0.77 * 1.3, 1e-9);
  run(20);
  EXPECT_NEAR(tile->xScale, 0.77 * 1.3 - 0.77 * 0.3 * ease(Easing::InExpo, 0.5), 1e-9);
  run(20);
  EXPECT_NEAR(tile->xScale, 0.77, 1e-9);
  EXPECT_NEAR(tile->yScale, 0.77, 1e-9);
  EXPECT_EQ(engine.tweens.active(), 0u);
}

TEST_F(Animate, OverlappingJigglesRestAtTheLatestScale) {
  auto tile = object();
  // A tap that places the tile, then one that sends it home while the first jiggle runs, then
  // a series of jiggles each interrupting the last.
  tile->setScale(0.7);
  jiggle(engine, tile, 0.7);
  run(15);
  tile->setScale(1);
  jiggle(engine, tile, 1);
  for (int i = 0; i < 5; ++i) {
    // Each interruption comes 5 ms into the return, with the tile still above 1. Taking that
    // passing scale as the rest would leave the tile too large.
    run(25);
    jiggle(engine, tile, 1);
  }
  run(200);
  EXPECT_NEAR(tile->xScale, 1, 1e-9);
  EXPECT_NEAR(tile->yScale, 1, 1e-9);
}

TEST_F(Animate, JiggleAtRestUsesTheCurrentScale) {
  auto tile = object();
  tile->setScale(0.75);
  jiggle(engine, tile);
  run(20);
  EXPECT_NEAR(tile->xScale, 0.975, 1e-9);
  run(100);
  EXPECT_NEAR(tile->xScale, 0.75, 1e-9);
}

TEST_F(Animate, BlinkShowsHidesAndShows) {
  auto bar = object();
  bar->alpha = 0;
  blink(engine, bar);
  // Each after counts from the step before. The legs are linear and 50 ms long: up by 50 ms, down
  // by 100, up again by 150.
  const struct {
    double after, alpha;
  } steps[] = {{25, 0.5}, {25, 1}, {25, 0.5}, {25, 0}, {25, 0.5}, {25, 1}};
  for (const auto& s : steps) {
    run(s.after);
    EXPECT_NEAR(bar->alpha, s.alpha, 1e-9);
  }
  run(100);
  EXPECT_NEAR(bar->alpha, 1, 1e-9);
}

TEST_F(Animate, StoppedBlinkLeavesTheBarHidden) {
  auto bar = object();
  bar->alpha = 0;
  // At 60 ms the blink is in its second leg with a third to come, so a surviving tween would raise
  // alpha again.
  const Animation a = blink(engine, bar);
  run(60);
  stopAnimation(engine, a);
  bar->alpha = 0;  // the scene hides the bar at once
  run(200);
  EXPECT_EQ(bar->alpha, 0);
}

TEST_F(Animate, ShakeSwingsBothWaysSmallerEachTimeAndEndsAtRest) {
  auto tile = object();
  tile->x = 100;
  shake(engine, tile, 100);
  double left = 100, right = 100, lastSwing = 1e9;
  for (int step = 0; step < 6; ++step) {
    run(50);
    const double off = tile->x - 100;
    left = std::min(left, tile->x());
    right = std::max(right, tile->x());
    // Samples at the centre are skipped; recording their zero would make the next real swing fail
    // the comparison.
    if (off != 0) {
      EXPECT_LE(std::fabs(off), lastSwing) << "step " << step;
      lastSwing = std::fabs(off);
    }
  }
  EXPECT_LT(left, 100 - 3);
  EXPECT_GT(right, 100 + 3);
  EXPECT_EQ(tile->x, 100);
  EXPECT_EQ(engine.tweens.active(), 0u);
}

TEST_F(Animate, PulseSwellsTwiceAndSettles) {
  auto counter = object();
  pulse(engine, counter, 1);
  int swells = 0;
  bool up = false;
  for (int i = 0; i < 120; ++i) {
    run(5);
    // Two thresholds keep one swell from counting twice: after passing 1.2 the scale must drop
    // below 1.05 before another counts.
    if (!up && counter->xScale > 1.2) ++swells, up = true;
    if (up && counter->xScale < 1.05) up = false;
  }
  EXPECT_EQ(swells, 2);
  EXPECT_NEAR(counter->xScale, 1, 1e-9);
  EXPECT_EQ(engine.tweens.active(), 0u);
}

TEST_F(Animate, FadeRunsWhateverTheMotionSetting) {
  for (bool reduced : {false, true}) {
    engine.reducedMotion = reduced;
    auto banner = object();
    banner->alpha = 0;
    // The fade lasts 100 ms after a wait of 50, so at 100 ms it is half done.
    fade(engine, banner, false, 100, 50);
    run(100);
    EXPECT_NEAR(banner->alpha, 0.5, 1e-9);
    run(50);
    EXPECT_NEAR(banner->alpha, 1, 1e-9);
    fade(engine, banner, true, 100);
    run(100);
    EXPECT_NEAR(banner->alpha, 0, 1e-9);
  }
}

TEST_F(Animate, WithLessMotionEachEndsAtOnceWhereItWouldHaveEnded) {
  engine.reducedMotion = true;
  auto tile = object();
  tile->setScale(1);
  // No frame runs between a call and its check, so the helper itself must set the final value.
  jiggle(engine, tile, 0.7);
  EXPECT_EQ(tile->xScale, 0.7);
  EXPECT_EQ(tile->yScale, 0.7);
  tile->x = 40;
  shake(engine, tile, 52);
  EXPECT_EQ(tile->x, 52);
  pulse(engine, tile, 1);
  EXPECT_EQ(tile->xScale, 1);
  auto bar = object();
  bar->alpha = 0;
  blink(engine, bar);
  EXPECT_EQ(bar->alpha, 1);  // shown at once, steady
  EXPECT_EQ(engine.tweens.active(), 0u);
  for (int i = 0; i < 40; ++i) {
    run(5);
    EXPECT_EQ(bar->alpha, 1) << "flashed";
    EXPECT_EQ(tile->xScale, 1) << "moved";
  }
}

TEST_F(Animate, ObjectGoneMidAnimationIsHarmless) {
  auto tile = object();
  jiggle(engine, tile, 1);
  blink(engine, tile);
  // The tile was never put in a group, so this drops the test's own reference with both animations
  // under way.
  tile.reset();
  run(200);
  EXPECT_EQ(engine.tweens.active(), 0u);
}

}  // namespace
}  // namespace lm
