// Tests of the one-shot emitter: how many it emits, opacity over a life, the pull, facing the
// direction of flight, removal off the screen, and when it is done.
#include "platform/engine/scene/particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/random.h"

namespace lm {
namespace {

const Rect kScreen{0, 0, 320, 480};

// The star burst, but held still and long-lived unless a test says otherwise.
EmitterConfig still() {
  EmitterConfig c;
  c.image = "images/game_star.png";
  c.imageWidth = c.imageHeight = 63;
  c.speed = c.speedVariance = 0;
  c.weight = 0;
  c.lifeMs = 1e9;
  c.fadeAfterMs = 1e9;
  return c;
}

class Emitter : public ::testing::Test {
 protected:
  std::shared_ptr<ParticleEmitter> make(EmitterConfig c) {
    auto e = ParticleEmitter::create(&stage, std::move(c), random, kScreen);
    e->x = 160;
    e->y = 225;
    return e;
  }
  void run(ParticleEmitter& e, double ms, double frameMs = 1000.0 / 60) {
    for (double t = 0; t < ms - 1e-9; t += frameMs) e.update(std::min(frameMs, ms - t));
  }
  Group stage;
  Random random{3};
};

TEST_F(Emitter, EmitsRateTimesDurationWhateverTheFrames) {
  for (double frame : {1000.0 / 60, 7.0, 33.0, 250.0}) {
    auto e = make(still());
    e->start();
    run(*e, 500, frame);
    EXPECT_EQ(e->liveCount(), 12u) << frame;  // 12.5 due after half the time
    run(*e, 2000, frame);
    EXPECT_EQ(e->liveCount(), 25u) << frame;
    EXPECT_EQ(e->numChildren(), 25u);
    stage.clear();
  }
}

TEST_F(Emitter, NothingBeforeStart) {
  auto e = make(still());
  run(*e, 1000);
  EXPECT_EQ(e->liveCount(), 0u);
  EXPECT_FALSE(e->done());
}

TEST_F(Emitter, OpacityRampsInThenFades) {
  EmitterConfig c = still();
  c.rate = 1;  // one particle, emitted at the end of the emission second
  c.alphaStart = 0.25;
  c.alphaRisePerSec = 0.5;
  c.fadeAfterMs = 3000;
  c.alphaFallPerSec = 1;
  c.lifeMs = 4000;
  auto e = make(c);
  e->start();
  run(*e, 1000);
  ASSERT_EQ(e->liveCount(), 1u);
  auto star = std::static_pointer_cast<ImageObject>(e->children()[0]);
  EXPECT_DOUBLE_EQ(star->alpha, 0.25);
  struct Step {
    double ms, alpha;
  } steps[] = {{500, 0.5}, {500, 0.75}, {1000, 1.0}, {1000, 1.0}, {500, 0.5}};
  for (const Step& s : steps) {
    run(*e, s.ms, 10);
    EXPECT_NEAR(star->alpha, s.alpha, 1e-9);
  }
  run(*e, 500, 10);  // end of life
  EXPECT_EQ(e->liveCount(), 0u);
  EXPECT_TRUE(e->done());
}

TEST_F(Emitter, FadeNeverGoesBelowZero) {
  EmitterConfig c = still();
  c.rate = 1;
  c.alphaRisePerSec = 100;
  c.fadeAfterMs = 100;
  c.alphaFallPerSec = 10;
  auto e = make(c);
  e->start();
  run(*e, 1000);
  run(*e, 1000, 10);
  EXPECT_EQ(e->children()[0]->alpha, 0);
}

TEST_F(Emitter, StarsLeavingTheScreenAreRemoved) {
  EmitterConfig c = still();
  c.rate = 1;
  c.speed = 1000;
  c.angle = c.angleVariance = 0;  // straight to the right
  c.rotationVariance = 0;         // an upright box, so its bounds are its size
  c.scale = 1;
  c.scaleVariance = 0;
  auto e = make(c);
  e->start();
  run(*e, 1000);
  ASSERT_EQ(e->liveCount(), 1u);
  run(*e, 100, 10);  // centre at 260: still partly on the screen
  EXPECT_EQ(e->liveCount(), 1u);
  run(*e, 100, 10);  // left edge at 328.5: gone
  EXPECT_EQ(e->liveCount(), 0u);
  EXPECT_EQ(e->numChildren(), 0u);
  EXPECT_TRUE(e->done());
}

TEST_F(Emitter, WeightPullsDownAndStarsFaceTheirFlight) {
  EmitterConfig c = still();
  c.rate = 1;
  c.speed = 100;
  c.angle = c.angleVariance = 0;
  c.rotation = c.rotationVariance = 0;
  c.spin = 0;
  c.weight = 0.15;
  c.faceDirection = true;
  c.removeOffScreen = false;
  auto e = make(c);
  e->start();
  run(*e, 1000);
  auto star = e->children()[0];
  EXPECT_NEAR(star->rotation, 0, 1e-9);
  double lastY = star->y, lastRotation = star->rotation;
  for (int i = 0; i < 4; ++i) {
    run(*e, 250, 10);
    EXPECT_GT(star->y, lastY);  // falling ever faster
    EXPECT_GT(star->rotation, lastRotation);  // turning from the right towards straight down
    EXPECT_LT(star->rotation, 90);
    lastY = star->y;
    lastRotation = star->rotation;
  }
  EXPECT_NEAR(star->x, 100, 1e-6);  // the pull does not slow it sideways
}

TEST_F(Emitter, ClearEndsTheEffect) {
  auto e = make(still());
  e->start();
  run(*e, 500);
  ASSERT_GT(e->liveCount(), 0u);
  e->clearParticles();
  EXPECT_EQ(e->numChildren(), 0u);
  EXPECT_TRUE(e->done());
  run(*e, 1000);
  EXPECT_EQ(e->liveCount(), 0u);
}

}  // namespace
}  // namespace lm
