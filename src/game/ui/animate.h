// Module animate: the two small animations of the puzzle scene, jiggle and blink.
#pragma once
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"

namespace lm {

// The tweens an animation started, so a caller can stop it (see stopAnimation).
struct Animation {  // returned by jiggle and blink
  std::vector<Tweens::Id> tweens;
};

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

// Stops every tween of the animation that has not finished; the object stays as it is.
void stopAnimation(Engine& engine, const Animation& animation);

}  // namespace lm
