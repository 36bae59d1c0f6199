// Touch and key dispatch. A touch is a sequence of events; each goes to the object that holds the
// focus for it, else top-down to the first shown object under the point whose handler says it
// handled the event, else to the screen-wide listeners.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/display.h"

namespace lm {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase p);  // "began", "moved", "ended", "cancelled"

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0, y = 0;            // current point, content units
  double xStart = 0, yStart = 0;  // where the touch began
  int touchId = 0;
  DisplayObject* target = nullptr;  // set by the dispatcher to the object it is delivered to
};

// The event a backend makes of a finger or the mouse at p (content units). Its start is p too:
// the dispatcher fills in where the touch really began from its began event.
inline TouchEvent touchEventAt(TouchPhase phase, Point p, int touchId) {
  TouchEvent ev;
  ev.phase = phase;
  ev.x = ev.xStart = p.x;
  ev.y = ev.yStart = p.y;
  ev.touchId = touchId;
  return ev;
}

class TouchDispatcher {
 public:
  explicit TouchDispatcher(Group& root) : root_(root) {}
  using ListenerId = std::uint64_t;

  // Delivers one event. Fills in xStart/yStart from the touch's began event when the caller left
  // them at the current point; a touch with no began event seen is ignored.
  void dispatch(TouchEvent ev);

  // Every later event of that touch goes to obj, wherever the finger is; nullptr releases it.
  void setFocus(DisplayObject* obj, int touchId);
  DisplayObject* focus(int touchId) const;

  // Screen-wide listeners get what no object handled.
  ListenerId addScreenListener(std::function<bool(const TouchEvent&)> fn);
  void removeScreenListener(ListenerId id);
  std::size_t screenListenerCount() const { return screen_.size(); }

  // The shown, touchable objects whose hit area holds p, topmost first (masks of ancestors
  // respected).
  std::vector<DisplayObject*> hitTest(Point p) const;
  // Whether obj is shown, its hit area holds p, and no touchable object above it takes p.
  bool isTouchableAt(const DisplayObject& obj, Point p) const;

  // Where obj takes touches now: its drawn bounds, grown to minHitSize where the art is smaller
  // and shared out with close neighbours (HitAreas); everywhere for a touch-anywhere control.
  Rect hitArea(const DisplayObject& obj) const;
  // The smallest hit area, in content units, on each axis: a finger's size on the screen the
  // game is shown on, which its host works out. 0 (the default) leaves hit areas as drawn.
  double minHitSize = 0;
  // obj takes a touch at any point, also in the bands beside the content area, wherever it is
  // drawn; for as long as it lives.
  void takeEverywhere(const DisplayObject& obj);

  bool blocked = false;  // while a modal alert is up, touches do not reach the game

 private:
  struct Focus { int touchId; std::weak_ptr<DisplayObject> obj; DisplayObject* raw; };
  struct Start { int touchId; double x, y; };
  std::vector<const DisplayObject*> everywhere() const;
  Group& root_;
  mutable std::vector<std::weak_ptr<const DisplayObject>> everywhere_;
  std::vector<Focus> focus_;
  std::vector<Start> starts_;
  std::vector<std::pair<ListenerId, std::function<bool(const TouchEvent&)>>> screen_;
  ListenerId next_ = 1;
};

struct KeyEvent {
  std::string name;  // "back", "a".."z", "backspace", "enter", "space", "escape", "f11"
  bool down = true;  // press (true) or release (false)
};

class KeyDispatcher {
 public:
  using ListenerId = std::uint64_t;
  // Listeners are asked newest first; the first that returns true consumes the event.
  ListenerId add(std::function<bool(const KeyEvent&)> fn);
  void remove(ListenerId id);
  bool dispatch(const KeyEvent& ev);  // true when consumed

 private:
  std::vector<std::pair<ListenerId, std::function<bool(const KeyEvent&)>>> listeners_;
  ListenerId next_ = 1;
};

}  // namespace lm
