// Module animate: jiggle, blink, shake, pulse and fade as chains of delayed tweens.
#include "game/ui/animate.h"

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/tween.h"

namespace lm {

namespace {
constexpr double jiggleFactor = 1.3;
constexpr double jiggleUpMs = 20, jiggleDownMs = 40;
constexpr double blinkStepMs = 50;
constexpr double shakeStepMs = 50;
constexpr double shakeOffsets[] = {6, -6, 4, -4, 2, 0};  // units either side of the rest place
constexpr double pulseFactor = 1.25, pulseStepMs = 120;

TweenTo scaleTo(double s) {
  TweenTo to;
  to.xScale = to.yScale = s;
  return to;
}

TweenTo alphaTo(double a) {
  TweenTo to;
  to.alpha = a;
  return to;
}

TweenTo xTo(double x) {
  TweenTo to;
  to.x = x;
  return to;
}
}  // namespace

Animation jiggle(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restScale) {
  Animation a;
  if (engine.reducedMotion) {
    object->setScale(restScale);
    return a;
  }
  const double peak = restScale * jiggleFactor;
  // The second step is delayed rather than started by the first one's completion: a delayed
  // tween takes its start values when its delay has passed, which is the same thing, and the ids
  // of both are known at once so the caller can cancel them.
  a.tweens.push_back(engine.tween(object, scaleTo(peak), jiggleUpMs, 0, Easing::InExpo));
  a.tweens.push_back(engine.tween(object, scaleTo(restScale), jiggleDownMs,
                                  jiggleUpMs, Easing::InExpo));
  return a;
}

Animation jiggle(Engine& engine, const std::shared_ptr<DisplayObject>& object) {
  return jiggle(engine, object, object->xScale);
}

Animation blink(Engine& engine, const std::shared_ptr<DisplayObject>& object) {
  Animation a;
  if (engine.reducedMotion) {
    object->alpha = 1;  // shown and steady: nothing flashes
    return a;
  }
  const double targets[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i)
    a.tweens.push_back(engine.tween(object, alphaTo(targets[i]), blinkStepMs, i * blinkStepMs, Easing::Linear));
  return a;
}

Animation shake(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restX) {
  Animation a;
  if (engine.reducedMotion) {
    object->x = restX;
    return a;
  }
  double delay = 0;
  for (double offset : shakeOffsets) {
    a.tweens.push_back(engine.tween(object, xTo(restX + offset), shakeStepMs, delay, Easing::InOutQuad));
    delay += shakeStepMs;
  }
  return a;
}

Animation pulse(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restScale) {
  Animation a;
  if (engine.reducedMotion) {
    object->setScale(restScale);
    return a;
  }
  for (int i = 0; i < 4; ++i)
    a.tweens.push_back(engine.tween(object, scaleTo(i % 2 == 0 ? restScale * pulseFactor : restScale), pulseStepMs,
                                    i * pulseStepMs, Easing::InOutQuad));
  return a;
}

Animation fade(Engine& engine, const std::shared_ptr<DisplayObject>& object, bool fadeOut, double timeMs,
               double delayMs) {
  Animation a;
  a.tweens.push_back(engine.tween(object, alphaTo(fadeOut ? 0 : 1), timeMs, delayMs, Easing::Linear));
  return a;
}

void stopAnimation(Engine& engine, const Animation& animation) {
  for (Tweens::Id id : animation.tweens) engine.tweens.cancel(id);
}

}  // namespace lm
