// Tweens of position, scale and opacity. Time is kept apart from effect: step(dt) advances time,
// update(t) applies progress t in 0..1. A tween holds its target weakly; a target that is gone
// makes the tween do nothing (its completion still runs, as the game relies on none).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/easing.h"

namespace lm {

struct TweenTo {
  std::optional<double> x, y, xScale, yScale, alpha;
};

class Tween {
 public:
  Tween(std::weak_ptr<DisplayObject> target, TweenTo to, double timeMs, double delayMs, Easing easing,
        std::function<void()> onComplete);
  // Advances time; returns true once the tween has finished (its completion has run).
  bool step(double dtMs);
  // Applies progress t (0..1, already eased or not: this applies easing) to the target.
  void update(double t);
  bool finished() const { return finished_; }

 private:
  friend class Tweens;  // steps without the completion, so it can run completions after all have stepped
  bool advanceTime(double dtMs);  // step() without running the completion
  void begin();  // captures the start values when the delay has passed
  std::weak_ptr<DisplayObject> target_;
  TweenTo to_, from_;
  double time_, delay_, elapsed_ = 0;
  Easing easing_;
  std::function<void()> onComplete_;
  bool started_ = false, finished_ = false;
};

class Tweens {
 public:
  using Id = std::uint64_t;
  Id to(std::weak_ptr<DisplayObject> target, TweenTo props, double timeMs, double delayMs = 0,
        Easing easing = Easing::Linear, std::function<void()> onComplete = {});
  void cancel(Id id);
  void advance(double dtMs);  // steps every tween; completions run after all have stepped
  std::size_t active() const { return tweens_.size(); }

 private:
  std::vector<std::pair<Id, std::unique_ptr<Tween>>> tweens_;
  Id next_ = 1;
};

// Callbacks on every frame, given the frame's length in ms. A callback returns whether it wants
// the next frame (stars still flying, a list still coasting); a window that has nothing else
// moving stops stepping frames when none does. A callback that returns nothing always wants one.
class FrameListeners {
 public:
  using Id = std::uint64_t;
  Id add(std::function<bool(double dtMs)> fn);
  template <class F>
    requires std::is_void_v<std::invoke_result_t<F&, double>>
  Id add(F fn) {
    return add(std::function<bool(double)>([fn = std::move(fn)](double dtMs) mutable {
      fn(dtMs);
      return true;
    }));
  }
  void remove(Id id);  // safe from inside a frame callback
  // Runs every callback; true when one of them wants the next frame.
  bool run(double dtMs);
  // What the last run answered (false once every callback is gone).
  bool asked() const { return asked_; }
  std::size_t count() const { return listeners_.size(); }

 private:
  std::vector<std::pair<Id, std::function<bool(double)>>> listeners_;
  Id next_ = 1;
  bool asked_ = false;
};

}  // namespace lm
