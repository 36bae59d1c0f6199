// The vertical scroll view: finger drag, momentum with friction, timed scrolls, touch hand-over.
#include "platform/engine/input/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/time/clock.h"

namespace lm {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kStopSpeed = 0.002;      // units per ms below which momentum ends
constexpr double kStillAfterMs = 100;     // a finger held this long before lifting throws nothing
constexpr double kWheelMs = 90;           // a wheel step glides rather than jumps
}  // namespace

ScrollView::ScrollView(Engine& engine, ScrollOptions opts) : engine_(engine), opts_(opts) {
  mask = Mask{"", opts_.width, opts_.height, opts_.left + opts_.width / 2, opts_.top + opts_.height / 2, 1, 1};
  // An undrawn backing that makes the whole window touchable, even where the content is short.
  auto backing = newRect(this, opts_.left, opts_.top, opts_.width, opts_.height, Color{0, 0, 0, 0});
  backing->anchorX = backing->anchorY = 0;
  backing->isVisible = false;
  content_ = newGroup(this);
  content_->x = opts_.left;
  content_->y = opts_.top;
  onTouch = [this](const TouchEvent& ev) { return handleTouch(ev); };
}

std::shared_ptr<ScrollView> ScrollView::create(Engine& engine, Group* parent, ScrollOptions opts) {
  auto view = std::make_shared<ScrollView>(engine, opts);
  if (parent) parent->insert(view);
  // Momentum runs every frame for as long as the view exists; the listener then removes itself.
  std::weak_ptr<ScrollView> weak = view;
  auto id = std::make_shared<FrameListeners::Id>(0);
  Engine* eng = &engine;
  *id = engine.frames.add([weak, id, eng](double dtMs) {
    if (auto v = weak.lock()) {
      v->update(dtMs);
      return v->velocity() != 0;  // coasting wants the next frame
    }
    eng->frames.remove(*id);
    return false;
  });
  return view;
}

double ScrollView::scrollY() const { return content_->y - opts_.top; }

double ScrollView::minScrollY() const {
  Rect b = content_->localBounds();
  double bottom = b.empty() ? 0 : b.bottom;
  return std::min(0.0, opts_.height - (bottom + opts_.bottomPadding));
}

void ScrollView::setScrollY(double y) { content_->y = opts_.top + std::clamp(y, minScrollY(), 0.0); }

void ScrollView::scrollTo(double y, double timeMs) {
  velocity_ = 0;
  if (tween_) engine_.tweens.cancel(tween_);
  tween_ = 0;
  double target = std::clamp(y, minScrollY(), 0.0);
  // Less motion asked for: the list is there at once instead of gliding there.
  if (timeMs <= 0 || engine_.reducedMotion) {
    setScrollY(target);
    return;
  }
  TweenTo to;
  to.y = opts_.top + target;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto id = std::make_shared<Tweens::Id>(0);
  *id = engine_.tween(content_, to, timeMs, 0, Easing::OutQuad, [self, id] {
    if (auto v = std::static_pointer_cast<ScrollView>(self.lock()); v && v->tween_ == *id) v->tween_ = 0;
  });
  tween_ = *id;
}

void ScrollView::wheel(double dy) {
  if (dragging_) return;  // the finger has it
  double from = tween_ && tween_ == wheelTween_ ? wheelTarget_ : scrollY();
  double target = std::clamp(from + dy, minScrollY(), 0.0);
  if (target == scrollY() && !tween_) return;
  scrollTo(target, kWheelMs);
  wheelTarget_ = target;
  wheelTween_ = tween_;
}

void ScrollView::takeFocus(const TouchEvent& ev) {
  TouchEvent start = ev;
  start.phase = TouchPhase::Began;
  start.target = this;
  handleTouch(start);
}

bool ScrollView::handleTouch(const TouchEvent& ev) {
  double now = engine_.clock.elapsedMs();
  switch (ev.phase) {
    case TouchPhase::Began:
      if (tween_) engine_.tweens.cancel(tween_);
      tween_ = 0;
      velocity_ = 0;
      dragging_ = true;
      dragStartY_ = ev.y;
      contentStartY_ = scrollY();
      lastY_ = ev.y;
      lastMs_ = now;
      engine_.touch.setFocus(this, ev.touchId);
      break;
    case TouchPhase::Moved:
      if (!dragging_) break;
      setScrollY(contentStartY_ + (ev.y - dragStartY_));
      // Moves that arrive within the same millisecond are added up until time has passed.
      if (now > lastMs_) {
        velocity_ = (ev.y - lastY_) / (now - lastMs_);
        lastY_ = ev.y;
        lastMs_ = now;
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!dragging_) break;
      dragging_ = false;
      if (ev.phase == TouchPhase::Cancelled || now - lastMs_ > kStillAfterMs) velocity_ = 0;
      if (engine_.touch.focus(ev.touchId) == this) engine_.touch.setFocus(nullptr, ev.touchId);
      break;
  }
  return true;
}

void ScrollView::update(double dtMs) {
  if (dragging_ || tween_ || velocity_ == 0 || dtMs <= 0) return;
  double before = scrollY();
  setScrollY(before + velocity_ * dtMs);
  double after = scrollY();
  if (std::fabs(after - (before + velocity_ * dtMs)) > 1e-9) {
    velocity_ = 0;  // ran into an end of the range
    return;
  }
  velocity_ *= std::pow(opts_.friction, dtMs / kFrameMs);
  if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
}

}  // namespace lm
