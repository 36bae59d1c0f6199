// animate: jiggle's scale steps and their rest, blink's opacity steps, stopping an animation.
#include "game/ui/animate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/time/clock.h"
#include "platform/event_sink.h"

namespace lm {
namespace {

class Animate : public ::testing::Test {
 protected:
  Animate() : engine(clock, sink, DeviceFacts{}, 320, 480) {}
  std::shared_ptr<RectObject> object() {
    auto r = std::make_shared<RectObject>();
    r->width = r->height = 46;
    return r;
  }
  void run(double ms) {  // frames of 5 ms
    for (double t = 0; t < ms - 1e-9; t += 5) engine.frame(5);
  }
  VirtualClock clock{0};
  NullEventSink sink;
  Engine engine;
};

TEST_F(Animate, JiggleGoesUpByThirtyPercentAndBack) {
  auto tile = object();
  tile->setScale(0.77);
  jiggle(engine, tile, 0.77);
  run(10);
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
  const Animation a = blink(engine, bar);
  run(60);
  stopAnimation(engine, a);
  bar->alpha = 0;  // the scene hides the bar at once
  run(200);
  EXPECT_EQ(bar->alpha, 0);
}

TEST_F(Animate, ObjectGoneMidAnimationIsHarmless) {
  auto tile = object();
  jiggle(engine, tile, 1);
  blink(engine, tile);
  tile.reset();
  run(200);
  EXPECT_EQ(engine.tweens.active(), 0u);
}

}  // namespace
}  // namespace lm
