// Press-to-activate and touch-anywhere controls, and the button-press filter for alert answers.
#include "platform/engine/input/controls.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/input/hit_areas.h"
#include "platform/engine/input/scroll_view.h"

namespace lm {

void makePressControl(Engine& engine, const std::shared_ptr<DisplayObject>& obj, PressOptions opts) {
  if (!obj) return;
  // Every such control can be reached from the keyboard as well.
  engine.focus.add(obj, opts.enabled, opts.scrollView);
  // Pressed means this control took the focus for the touch; events of a touch that began
  // elsewhere (a finger sliding on from outside) are swallowed without effect.
  auto pressed = std::make_shared<bool>(false);
  // The hit area as it was when the press began, before the press scale shrank the drawing.
  auto area = std::make_shared<Rect>();
  std::weak_ptr<DisplayObject> weak = obj;  // the handler lives in the object: no strong cycle
  obj->onTouch = [&engine, weak, opts = std::move(opts), pressed, area](const TouchEvent& ev) -> bool {
    auto self = weak.lock();
    if (!self) return false;
    double rest = opts.restScale ? opts.restScale() : 1.0;
    auto letGo = [&] {
      self->setScale(rest);
      *pressed = false;
      if (engine.touch.focus(ev.touchId) == self.get()) engine.touch.setFocus(nullptr, ev.touchId);
    };
    // A disabled control (a removed or locked tile) does not respond at all: it neither reacts
    // nor claims the event. One disabled under the finger (a puzzle solved while its back arrow
    // is held) lets that touch go at its end without acting on it.
    if (opts.enabled && !opts.enabled()) {
      if (!*pressed || (ev.phase != TouchPhase::Ended && ev.phase != TouchPhase::Cancelled)) return false;
      letGo();
      return true;
    }
    // Judged on the bounds as drawn now, before this event changes the scale. Where hit areas
    // reach beyond small art, the drawing grown to the finger's size counts, inside the area the
    // control had when pressed: a tap anywhere in that size acts, shrunk or not, while the margin
    // the press scale takes off larger art still does not.
    const double finger = engine.touch.minHitSize;
    Rect now = self->contentBounds();
    bool inside = finger > 0 ? overlapOf(grownTo(now, finger), *area).contains({ev.x, ev.y}) : now.contains({ev.x, ev.y});
    switch (ev.phase) {
      case TouchPhase::Began:
        *area = engine.touch.hitArea(*self);
        self->setScale(opts.pressScale);
        engine.touch.setFocus(self.get(), ev.touchId);
        *pressed = true;
        break;
      case TouchPhase::Moved:
        if (!*pressed) break;
        if (opts.scrollView && (std::fabs(ev.x - ev.xStart) > opts.dragThreshold ||
                                std::fabs(ev.y - ev.yStart) > opts.dragThreshold)) {
          letGo();
          opts.scrollView->takeFocus(ev);
          break;
        }
        if (!inside) self->setScale(rest);
        break;
      case TouchPhase::Cancelled:
        if (*pressed) letGo();
        break;
      case TouchPhase::Ended:
        if (!*pressed) break;
        letGo();
        if (inside) {
          if (opts.sound) opts.sound();
          if (opts.action) opts.action();
        }
        break;
    }
    return true;
  };
}

void makeTouchAnywhere(TouchDispatcher& touch, DisplayObject& obj, std::function<void()> onRelease) {
  // Anywhere means the whole screen, the bands beside the game included.
  touch.takeEverywhere(obj);
  obj.onTouch = [onRelease = std::move(onRelease)](const TouchEvent& ev) {
    if (ev.phase == TouchPhase::Ended && onRelease) onRelease();
    return true;
  };
}

AlertHandler onButton(std::function<void(int index)> fn) {
  return [fn = std::move(fn)](const AlertAnswer& answer) {
    if (answer.buttonPressed && fn) fn(answer.index);
  };
}

}  // namespace lm
