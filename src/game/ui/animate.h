// Module animate: the small animations of the game's screens: jiggle and blink, the shake of a
// wrong answer, the pulse of a counter, and a fade in place for what would otherwise slide.
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"

namespace lm {

// The tweens an animation started, so a caller can stop it (see stopAnimation).
struct Animation {  // returned by every function below
  std::vector<Tweens::Id> tweens;
};

// Where less motion is asked for (Engine::reducedMotion) each of these leaves the object at once
// as it would have ended: nothing moves, flashes or pops, and no tween is started.

// Scales the object up by 1.3 in 20 ms and back in 40 ms (both exponential ease-in, both axes).
// restScale is where it comes to rest. Pass it whenever the object may still be jiggling: read
// from the object mid-jiggle, the scale is already enlarged, and every further jiggle would leave
// it a little bigger. Both steps aim at absolute scales and the later jiggle's last step ends
// last, so overlapping jiggles settle at the latest rest scale.
Animation jiggle(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restScale);
// As above, resting at the object's current x scale: only for an object known to be at rest.
Animation jiggle(Engine& engine, const std::shared_ptr<DisplayObject>& object);

// Opacity to 1, to 0, to 1 in 50 ms each, linearly; the object ends shown.
// Hiding the object before the 150 ms are over needs stopAnimation first, or the last step shows it again.
Animation blink(Engine& engine, const std::shared_ptr<DisplayObject>& object);

// A quick sideways shake, the way a head shakes "no": out and back a few times, smaller each
// time, ending at restX (300 ms).
Animation shake(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restX);

// Swells to 1.25 times restScale and back, twice (480 ms): look here.
Animation pulse(Engine& engine, const std::shared_ptr<DisplayObject>& object, double restScale);

// Brings the object's opacity to 1 from where it is, over timeMs after delayMs (linear), or to 0
// with fadeOut: what a reduced-motion screen shows instead of a slide. Unlike the animations
// above this one runs whatever the motion setting: a fade does not move.
Animation fade(Engine& engine, const std::shared_ptr<DisplayObject>& object, bool fadeOut, double timeMs,
               double delayMs = 0);

// Stops every tween of the animation that has not finished; the object stays as it is.
void stopAnimation(Engine& engine, const Animation& animation);

}  // namespace lm
