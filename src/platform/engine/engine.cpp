// The engine facade: builds the layers, runs what is due, steps frames and routes touches
// between the modal alert and the display tree.
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/input/alerts.h"
#include "platform/engine/input/announcements.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/input/scroll_view.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/random.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/time/timers.h"

namespace lm {

// In the order they are made (and the reverse of the order they go).
struct Engine::Parts {
  Parts(Engine& engine, Group& stage, Group& sceneLayer, EventSink& sink)
      : touch(stage), alerts(queue, sink), focus(engine), scenes(sceneLayer, sink) {}
  EventQueue queue;
  Timers timers;
  Tweens tweens;
  FrameListeners frames;
  Random random;
  TouchDispatcher touch;
  KeyDispatcher keys;
  Alerts alerts;
  Charsets charsets;
  KeyboardFocus focus;
  Announcements announcements;
  SceneManager scenes;
};

Engine::Engine(Clock& clockRef, EventSink& sink, DeviceFacts deviceFacts, double width, double height)
    : background_(std::make_shared<Group>()),
      scenes_layer_(std::make_shared<Group>()),
      clock(clockRef),
      events(sink),
      device(std::move(deviceFacts)),
      contentWidth(width),
      contentHeight(height),
      stage(std::make_shared<Group>()),
      parts_(std::make_unique<Parts>(*this, *stage, *scenes_layer_, sink)),
      queue(parts_->queue),
      timers(parts_->timers),
      tweens(parts_->tweens),
      frames(parts_->frames),
      random(parts_->random),
      touch(parts_->touch),
      keys(parts_->keys),
      alerts(parts_->alerts),
      charsets(parts_->charsets),
      focus(parts_->focus),
      announcements(parts_->announcements),
      scenes(parts_->scenes) {
  stage->insert(background_);
  stage->insert(scenes_layer_);
  stage->insert(focus.layer());
  // Once the keyboard moves about the screens, an alert shows at once which button Enter presses.
  alerts.focusShownAtOnce = [this] { return keyboardAtHand || focus.keyboardMode(); };
  alerts.contentWidth = width;
  alerts.contentHeight = height;
}

Engine::~Engine() = default;

bool Engine::animating() const { return tweens.active() > 0 || frames.asked(); }

Timers::Id Engine::after(double ms, std::function<void()> fn) {
  return timers.after(clock.elapsedMs(), ms, std::move(fn));
}

Tweens::Id Engine::tween(std::weak_ptr<DisplayObject> target, TweenTo to, double timeMs, double delayMs, Easing easing,
                         std::function<void()> onComplete) {
  return tweens.to(std::move(target), to, timeMs, delayMs, easing, std::move(onComplete));
}

bool Engine::runDue() {
  bool ran = false;
  for (;;) {
    if (queue.runPending() > 0) ran = true;
    if (timers.runDue(clock.elapsedMs()) > 0) ran = true;
    if (!queue.empty()) continue;
    double due = timers.nextDue();
    if (due < 0 || due > clock.elapsedMs()) break;
  }
  return ran;
}

void Engine::frame(double dtMs) {
  tweens.advance(dtMs);
  frames.run(dtMs);
  focus.update();
}

bool Engine::keyInput(const KeyEvent& ev) {
  auto held = std::find(alertKeys_.begin(), alertKeys_.end(), ev.name);
  if (!ev.down && held != alertKeys_.end()) {
    alertKeys_.erase(held);  // the release of a key that answered an alert is the alert's too
    return true;
  }
  if (alerts.active()) {
    if (ev.down) {
      if (held == alertKeys_.end()) alertKeys_.push_back(ev.name);
      alerts.key(ev.name);
    }
    return true;
  }
  if (keys.dispatch(ev)) return true;
  // What the game left alone moves the focus or presses what it is on.
  return focus.key(ev);
}

void Engine::fillBackground(Rect visible) {
  // The art's own extent, as the game placed it, before any scaling here.
  Rect art = background_->localBounds();
  if (art.empty() || art.width() <= 0 || art.height() <= 0) return;
  const double cx = contentWidth / 2, cy = contentHeight / 2;
  double s = 1;
  auto need = [&](double toEdge, double artToEdge) {
    if (artToEdge > 0) s = std::max(s, toEdge / artToEdge);
  };
  need(cx - visible.left, cx - art.left);
  need(visible.right - cx, art.right - cx);
  need(cy - visible.top, cy - art.top);
  need(visible.bottom - cy, art.bottom - cy);
  background_->setScale(s);
  background_->x = cx * (1 - s);
  background_->y = cy * (1 - s);
}

void Engine::setMinTouchSize(double units) {
  touch.minHitSize = units;
  alerts.setMinButtonHeight(units);
}

bool Engine::pointerAt(std::optional<Point> p) { return focus.hover(p); }

bool Engine::wheel(Point p, double dy) {
  if (alerts.active()) return false;
  for (DisplayObject* hit : touch.hitTest(p)) {
    for (DisplayObject* o = hit; o; o = o->parent()) {
      if (auto* view = dynamic_cast<ScrollView*>(o)) {
        view->wheel(dy);
        return true;
      }
    }
  }
  return false;
}

void Engine::touchInput(TouchEvent ev) {
  if (ev.phase == TouchPhase::Began && ev.touchId != KeyboardFocus::kKeyTouchId) focus.pointerUsed();
  bool ends = ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled;
  auto gameTouch = std::find(gameTouches_.begin(), gameTouches_.end(), ev.touchId);
  auto alertTouch = std::find_if(alertTouches_.begin(), alertTouches_.end(),
                                 [&](const AlertTouch& t) { return t.touchId == ev.touchId; });

  if (const AlertInfo* shown = alerts.current()) {
    if (gameTouch != gameTouches_.end()) {
      // The alert came up in the middle of a touch: the game sees that touch cancelled, so no
      // control is left pressed beneath the alert, and the rest of the touch is swallowed.
      gameTouches_.erase(gameTouch);
      TouchEvent cancel = ev;
      cancel.phase = TouchPhase::Cancelled;
      touch.dispatch(cancel);
      return;
    }
    Point p{ev.x, ev.y};
    if (ev.phase == TouchPhase::Began) {
      if (alertTouch != alertTouches_.end()) alertTouches_.erase(alertTouch);
      alertTouches_.push_back({ev.touchId, shown->id, alerts.buttonAt(p)});
      return;
    }
    if (alertTouch == alertTouches_.end()) return;
    if (ends) {
      // A button is pressed when the finger is lifted over the button it went down on, on the
      // same alert; anything else only closes the touch.
      AlertTouch t = *alertTouch;
      alertTouches_.erase(alertTouch);
      if (ev.phase == TouchPhase::Ended && t.button > 0 && t.alertId == shown->id && alerts.buttonAt(p) == t.button) {
        alerts.press(t.button);
      }
    }
    return;
  }

  if (alertTouch != alertTouches_.end()) {
    // What is left of a touch that began on an alert now gone does not reach the game.
    if (ends) alertTouches_.erase(alertTouch);
    return;
  }
  if (ev.phase == TouchPhase::Began && gameTouch == gameTouches_.end()) gameTouches_.push_back(ev.touchId);
  touch.dispatch(ev);
  if (ends) gameTouches_.erase(std::remove(gameTouches_.begin(), gameTouches_.end(), ev.touchId), gameTouches_.end());
}

}  // namespace lm
