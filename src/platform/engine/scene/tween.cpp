// Easing functions, single tweens (time apart from effect), the tween list and frame listeners.
#include "platform/engine/scene/tween.h"

#include <algorithm>
#include <cmath>

namespace lm {

double ease(Easing e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Easing::Linear: return t;
    case Easing::InExpo: return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Easing::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case Easing::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    case Easing::InQuad: return t * t;
    case Easing::OutQuad: return t * (2 - t);
    case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

Tween::Tween(std::weak_ptr<DisplayObject> target, TweenTo to, double timeMs, double delayMs, Easing easing,
             std::function<void()> onComplete)
    : target_(std::move(target)),
      to_(to),
      time_(timeMs > 0 ? timeMs : 0),
      delay_(delayMs > 0 ? delayMs : 0),
      easing_(easing),
      onComplete_(std::move(onComplete)) {}

void Tween::begin() {
  started_ = true;
  auto obj = target_.lock();
  if (!obj) return;
  // Only the properties being tweened get a start value; the others are left to whoever owns them.
  if (to_.x) from_.x = obj->x;
  if (to_.y) from_.y = obj->y;
  if (to_.xScale) from_.xScale = obj->xScale;
  if (to_.yScale) from_.yScale = obj->yScale;
  if (to_.alpha) from_.alpha = obj->alpha;
}

void Tween::update(double t) {
  auto obj = target_.lock();
  if (!obj) return;
  double k = ease(easing_, t);
  auto apply = [k](const std::optional<double>& from, const std::optional<double>& to, Drawn<double>& out) {
    if (from && to) out = *from + (*to - *from) * k;
  };
  apply(from_.x, to_.x, obj->x);
  apply(from_.y, to_.y, obj->y);
  apply(from_.xScale, to_.xScale, obj->xScale);
  apply(from_.yScale, to_.yScale, obj->yScale);
  apply(from_.alpha, to_.alpha, obj->alpha);
}

bool Tween::advanceTime(double dtMs) {
  if (finished_) return true;
  if (dtMs > 0) elapsed_ += dtMs;
  if (elapsed_ < delay_) return false;
  if (!started_) begin();
  double active = elapsed_ - delay_;
  if (time_ <= 0 || active >= time_) {
    update(1);
    finished_ = true;
    return true;
  }
  update(active / time_);
  return false;
}

bool Tween::step(double dtMs) {
  if (finished_) return true;
  if (!advanceTime(dtMs)) return false;
  if (auto done = std::move(onComplete_)) done();
  return true;
}

Tweens::Id Tweens::to(std::weak_ptr<DisplayObject> target, TweenTo props, double timeMs, double delayMs,
                      Easing easing, std::function<void()> onComplete) {
  Id id = next_++;
  tweens_.emplace_back(id, std::make_unique<Tween>(std::move(target), props, timeMs, delayMs, easing,
                                                    std::move(onComplete)));
  return id;
}

void Tweens::cancel(Id id) {
  std::erase_if(tweens_, [id](const auto& entry) { return entry.first == id; });
}

void Tweens::advance(double dtMs) {
  // Step everything first, then run the completions: a completion that starts a tween (a jiggle
  // going back down) sees every other tween already at this frame's values, and the new tween
  // starts moving on the next frame.
  std::vector<std::function<void()>> completions;
  for (auto& [id, tween] : tweens_) {
    if (tween->advanceTime(dtMs) && tween->onComplete_) completions.push_back(std::move(tween->onComplete_));
  }
  std::erase_if(tweens_, [](const auto& entry) { return entry.second->finished(); });
  for (auto& fn : completions) fn();
}

FrameListeners::Id FrameListeners::add(std::function<bool(double dtMs)> fn) {
  Id id = next_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void FrameListeners::remove(Id id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  if (listeners_.empty()) asked_ = false;
}

bool FrameListeners::run(double dtMs) {
  // Listeners may add or remove listeners (themselves included) while they run: walk a snapshot
  // of the ids, skip those removed meanwhile, and call a copy so the vector may change under it.
  std::vector<Id> ids;
  ids.reserve(listeners_.size());
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  bool again = false;
  for (Id id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
    if (it == listeners_.end() || !it->second) continue;
    auto fn = it->second;
    if (fn(dtMs)) again = true;
  }
  asked_ = again;
  return again;
}

}  // namespace lm
