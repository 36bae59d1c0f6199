// Tests of easing, tweens (progress, delay, vanished targets, completion order) and frame listeners.
#include "platform/engine/scene/tween.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

// Checks motion over time in four layers: the easing curves, a single Tween stepped by hand, the
// Tweens list that advances many and runs their completions, and the per-frame listeners. `box`
// makes a target that belongs to no tree and lives only as long as the test holds its pointer. The
// small `to...` helpers fill in one goal each, and the properties left unset are not touched by
// the tween. Time moves only when a test calls `step`, `advance` or `run`, so the values can be
// worked out by hand.
std::shared_ptr<RectObject> box() { return std::make_shared<RectObject>(); }

TweenTo toX(double v) {
  TweenTo to;
  to.x = v;
  return to;
}
TweenTo toY(double v) {
  TweenTo to;
  to.y = v;
  return to;
}
TweenTo toAlpha(double v) {
  TweenTo to;
  to.alpha = v;
  return to;
}
// Sets both axes, so the object keeps its proportions.
TweenTo toScale(double v) {
  TweenTo to;
  to.xScale = to.yScale = v;
  return to;
}

// InExpo follows 2^(10(t - 1)), which is 2^-5 = 0.03125 at the half. OutExpo mirrors it to
// 0.96875, and InOutExpo at a quarter is half of InExpo at the half, 0.015625.
TEST(Ease, KnownValues) {
  struct Case {
    Easing e;
    double t, want;
  } cases[] = {
      {Easing::Linear, 0.5, 0.5},      {Easing::InExpo, 0.5, 0.03125},    {Easing::OutExpo, 0.5, 0.96875},
      {Easing::InOutExpo, 0.25, 0.015625}, {Easing::InOutExpo, 0.75, 0.984375}, {Easing::InOutExpo, 0.5, 0.5},
      {Easing::InQuad, 0.5, 0.25},     {Easing::OutQuad, 0.5, 0.75},      {Easing::InOutQuad, 0.25, 0.125},
      {Easing::InOutQuad, 0.75, 0.875},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-12) << static_cast<int>(c.e) << " " << c.t;
  for (Easing e : {Easing::Linear, Easing::InExpo, Easing::OutExpo, Easing::InOutExpo, Easing::InQuad,
                   Easing::OutQuad, Easing::InOutQuad}) {
    // Compared exactly: the bare exponential would give 2^-10 at 0, not 0, and a tween would jump
    // at its start.
    EXPECT_EQ(ease(e, 0), 0);
    EXPECT_EQ(ease(e, 1), 1);
  }
}

TEST(Tween, ProgressAtTheMidpoint) {
  auto obj = box();
  obj->alpha = 1;
  Tween linear(obj, toX(100), 100, 0, Easing::Linear, {});
  Tween expo(obj, toAlpha(0), 100, 0, Easing::InExpo, {});
  EXPECT_FALSE(linear.step(50));
  EXPECT_FALSE(expo.step(50));
  EXPECT_DOUBLE_EQ(obj->x, 50);
  // Half the time covers only 0.03125 of the way from 1 to 0.
  EXPECT_DOUBLE_EQ(obj->alpha, 1 - 0.03125);
  EXPECT_TRUE(linear.step(60));  // overshooting lands exactly on the end value
  EXPECT_DOUBLE_EQ(obj->x, 100);
  EXPECT_EQ(obj->yScale, 1);  // untouched properties stay as they were
}

TEST(Tween, StartValuesAreTakenWhenTheDelayHasPassed) {
  auto obj = box();
  int completed = 0;
  Tween t(obj, toX(100), 100, 100, Easing::Linear, [&] { ++completed; });
  EXPECT_FALSE(t.step(50));
  obj->x = 40;  // moved by something else while the tween waits
  // The delay of 100 is now used up with no time left over, so x stays at 40 and that becomes the
  // start value.
  EXPECT_FALSE(t.step(50));
  EXPECT_DOUBLE_EQ(obj->x, 40);
  EXPECT_FALSE(t.step(50));
  // Halfway from 40 to 100. A start value taken at construction, 0, would give 50.
  EXPECT_DOUBLE_EQ(obj->x, 70);
  EXPECT_TRUE(t.step(50));
  EXPECT_DOUBLE_EQ(obj->x, 100);
  EXPECT_TRUE(t.step(50));  // finished stays finished; the completion ran once
  EXPECT_EQ(completed, 1);
}

TEST(Tweens, AVanishedTargetStillCompletes) {
  Tweens tweens;
  auto obj = box();
  int completed = 0;
  tweens.to(obj, toAlpha(0), 100, 0, Easing::Linear, [&] { ++completed; });
  // Drops the last owner, so the tween must not keep its target alive. The completion still comes
  // on time, so whatever waits for it goes on.
  obj.reset();
  tweens.advance(50);
  tweens.advance(50);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.active(), 0u);
}

TEST(Tweens, CompletionsRunAfterEveryTweenHasStepped) {
  Tweens tweens;
  auto a = box(), b = box();
  // No tween gives -1, so this value at the end would mean that the completion never ran.
  double seenB = -1;
  // a was added first and ends in the same frame as b. Run straight after a's own step, this would
  // still see b at 0.
  tweens.to(a, toX(10), 20, 0, Easing::Linear, [&] { seenB = b->x; });
  tweens.to(b, toX(30), 20, 0, Easing::Linear, {});
  tweens.advance(20);
  EXPECT_DOUBLE_EQ(seenB, 30);
}

TEST(Tweens, AChainStartedByACompletionMovesFromTheNextFrame) {
  // The shape of a jiggle: up by 1.3 in 20 ms, then back down in 40 ms, both exponential ease-in.
  Tweens tweens;
  auto obj = box();
  bool done = false;
  tweens.to(obj, toScale(1.3), 20, 0, Easing::InExpo, [&] {
    // Adds to the list while `advance` is still working on it. The new tween is counted at once
    // but gets none of the current frame's time.
    tweens.to(obj, toScale(1.0), 40, 0, Easing::InExpo, [&] { done = true; });
  });
  tweens.advance(20);
  EXPECT_DOUBLE_EQ(obj->xScale, 1.3);
  EXPECT_EQ(tweens.active(), 1u);
  tweens.advance(20);
  // 20 of 40 ms is the half, so 0.03125 of the 0.3 is covered: 1.290625.
  EXPECT_NEAR(obj->xScale, 1.3 - 0.3 * 0.03125, 1e-12);
  tweens.advance(20);
  EXPECT_DOUBLE_EQ(obj->yScale, 1.0);
  EXPECT_TRUE(done);
}

TEST(Tweens, CancelStopsWithoutCompletion) {
  Tweens tweens;
  auto obj = box();
  bool completed = false;
  auto id = tweens.to(obj, toY(10), 100, 0, Easing::Linear, [&] { completed = true; });
  tweens.advance(50);
  tweens.cancel(id);
  tweens.advance(100);
  // The object stays where the tween left it after half the time, neither put back nor moved to
  // the end.
  EXPECT_DOUBLE_EQ(obj->y, 5);
  EXPECT_FALSE(completed);
}

TEST(FrameListeners, AddAndRemoveWhileRunning) {
  FrameListeners frames;
  std::string calls;
  FrameListeners::Id self = 0, later = 0;
  // Captured by reference because `self` gets its id only after `add` has returned, while the
  // listener uses it later, during the run.
  self = frames.add([&](double) {
    calls += "a";
    frames.remove(self);
    frames.remove(later);
    frames.add([&](double) { calls += "n"; });
  });
  later = frames.add([&](double) { calls += "b"; });
  frames.add([&](double dt) { calls += dt == 16 ? "c" : "?"; });
  frames.run(16);
  EXPECT_EQ(calls, "ac");  // removed ones are skipped, added ones wait for the next frame
  frames.run(16);
  // The added listener runs after the older "c", at the end of the order.
  EXPECT_EQ(calls, "accn");
  EXPECT_EQ(frames.count(), 2u);
}

}  // namespace
}  // namespace lm
