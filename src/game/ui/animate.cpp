// Module animate: jiggle and blink as chains of delayed tweens.
#include "game/ui/animate.h"

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/tween.h"

namespace lm {

namespace {
constexpr double jiggleFactor = 1.3;
constexpr double jiggleUpMs = 20, jiggleDownMs = 40;
constexpr double blinkStepMs = 50;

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
}  // namespace

Animation jiggle(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restScale) {
  const double peak = restScale * jiggleFactor;
  Animation a;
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
  const double targets[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i)
    a.tweens.push_back(engine.tween(object, alphaTo(targets[i]), blinkStepMs, i * blinkStepMs, Easing::Linear));
  return a;
}

void stopAnimation(Engine& engine, const Animation& animation) {
  for (Tweens::Id id : animation.tweens) engine.tweens.cancel(id);
}

}  // namespace lm
