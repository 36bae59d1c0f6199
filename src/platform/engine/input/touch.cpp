// Touch dispatch (focus, top-down hit testing, screen listeners) and key dispatch.
#include "platform/engine/input/touch.h"

#include <algorithm>

#include "platform/engine/input/hit_areas.h"

namespace lm {

const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "unknown";
}

namespace {

// An object takes part in hit testing when it is drawn (visible, not transparent) or asks to be
// hit-testable anyway; the rule applies at every level, so a hidden group hides its children
// unless the group itself is hit-testable.
bool insideMask(const Group& g, Point p) {
  return !g.mask || g.worldTransform().mapRect(g.mask->localRect()).contains(p);
}

// Topmost first: later siblings before earlier ones, children before their group.
void collect(const DisplayObject& obj, Point p, const HitAreas& areas, std::vector<DisplayObject*>& out) {
  if (!takesPart(obj)) return;
  if (const auto* g = dynamic_cast<const Group*>(&obj)) {
    if (!insideMask(*g, p)) return;  // nothing of the group is drawn or touched outside it
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(**it, p, areas, out);
  }
  if (obj.onTouch && areas.of(obj).contains(p)) out.push_back(const_cast<DisplayObject*>(&obj));
}

bool isAncestor(const DisplayObject* maybeAncestor, const DisplayObject* of) {
  for (const DisplayObject* o = of ? of->parent() : nullptr; o; o = o->parent()) {
    if (o == maybeAncestor) return true;
  }
  return false;
}

}  // namespace

void TouchDispatcher::dispatch(TouchEvent ev) {
  if (blocked) return;
  auto start = std::find_if(starts_.begin(), starts_.end(), [&](const Start& s) { return s.touchId == ev.touchId; });
  if (ev.phase == TouchPhase::Began) {
    // The dispatcher is the one authority on where a touch began; hosts need not track it.
    ev.xStart = ev.x;
    ev.yStart = ev.y;
    if (start != starts_.end()) {
      start->x = ev.x;
      start->y = ev.y;
    } else {
      starts_.push_back({ev.touchId, ev.x, ev.y});
    }
    // A began for a touch that something still holds means the end of the earlier one was lost:
    // the holder hears it as cancelled, so that no control is left pressed, and the new touch
    // starts free.
    auto held = std::find_if(focus_.begin(), focus_.end(), [&](const Focus& f) { return f.touchId == ev.touchId; });
    if (held != focus_.end()) {
      ObjectPtr holder = held->obj.lock();
      setFocus(nullptr, ev.touchId);
      if (holder && holder->onTouch) {
        TouchEvent cancel = ev;
        cancel.phase = TouchPhase::Cancelled;
        cancel.target = holder.get();
        auto handler = holder->onTouch;
        handler(cancel);
      }
      setFocus(nullptr, ev.touchId);  // the holder's cancel may not have released it
    }
  } else {
    if (start == starts_.end()) return;
    ev.xStart = start->x;
    ev.yStart = start->y;
  }
  bool ends = ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled;

  auto focused = std::find_if(focus_.begin(), focus_.end(), [&](const Focus& f) { return f.touchId == ev.touchId; });
  if (focused != focus_.end()) {
    // A destroyed focus object drops the event rather than letting it fall through to what is beneath.
    if (auto holder = focused->obj.lock(); holder && holder->onTouch) {
      ev.target = holder.get();
      auto handler = holder->onTouch;  // the handler may replace itself
      handler(ev);
    }
  } else {
    // Hold every candidate: a handler may change scene and destroy the tree being walked.
    std::vector<ObjectPtr> candidates;
    for (DisplayObject* obj : hitTest({ev.x, ev.y})) {
      if (auto sp = obj->weak_from_this().lock()) candidates.push_back(std::move(sp));
    }
    bool handled = false;
    for (const ObjectPtr& obj : candidates) {
      if (!obj->onTouch) continue;
      ev.target = obj.get();
      auto handler = obj->onTouch;
      if (handler(ev)) {
        handled = true;
        break;
      }
    }
    if (!handled) {
      ev.target = nullptr;
      auto listeners = screen_;  // listeners may add or remove listeners
      for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        bool stillThere = std::any_of(screen_.begin(), screen_.end(), [&](const auto& l) { return l.first == it->first; });
        if (stillThere && it->second(ev)) break;
      }
    }
  }

  if (ends) {
    setFocus(nullptr, ev.touchId);
    starts_.erase(std::remove_if(starts_.begin(), starts_.end(), [&](const Start& s) { return s.touchId == ev.touchId; }),
                  starts_.end());
  }
}

void TouchDispatcher::setFocus(DisplayObject* obj, int touchId) {
  focus_.erase(std::remove_if(focus_.begin(), focus_.end(), [&](const Focus& f) { return f.touchId == touchId; }),
               focus_.end());
  if (obj) focus_.push_back({touchId, obj->weak_from_this(), obj});
}

DisplayObject* TouchDispatcher::focus(int touchId) const {
  for (const Focus& f : focus_) {
    if (f.touchId == touchId) return f.obj.expired() ? nullptr : f.raw;
  }
  return nullptr;
}

TouchDispatcher::ListenerId TouchDispatcher::addScreenListener(std::function<bool(const TouchEvent&)> fn) {
  ListenerId id = next_++;
  screen_.emplace_back(id, std::move(fn));
  return id;
}

void TouchDispatcher::removeScreenListener(ListenerId id) {
  screen_.erase(std::remove_if(screen_.begin(), screen_.end(), [&](const auto& l) { return l.first == id; }),
                screen_.end());
}

std::vector<DisplayObject*> TouchDispatcher::hitTest(Point p) const {
  std::vector<DisplayObject*> out;
  collect(root_, p, HitAreas(root_, minHitSize, everywhere()), out);
  return out;
}

Rect TouchDispatcher::hitArea(const DisplayObject& obj) const {
  return HitAreas(root_, minHitSize, everywhere()).of(obj);
}

void TouchDispatcher::takeEverywhere(const DisplayObject& obj) {
  std::erase_if(everywhere_, [](const auto& w) { return w.expired(); });
  everywhere_.push_back(obj.weak_from_this());
}

std::vector<const DisplayObject*> TouchDispatcher::everywhere() const {
  std::erase_if(everywhere_, [](const auto& w) { return w.expired(); });
  std::vector<const DisplayObject*> out;
  for (const auto& w : everywhere_)
    if (auto sp = w.lock()) out.push_back(sp.get());
  return out;
}

// Touchable when a tap at p would reach obj first: the topmost candidate there is obj itself, one
// of its descendants (a part of the control that handles touches for it) or one of its ancestors
// (obj has no handler of its own and the group around it acts for it). With no candidate at all
// nothing covers obj. The object must itself take part in hit testing all the way up, and p must
// lie inside its hit area and inside the masks of its ancestors.
bool TouchDispatcher::isTouchableAt(const DisplayObject& obj, Point p) const {
  if (blocked) return false;
  if (!hitArea(obj).contains(p)) return false;
  for (const DisplayObject* o = &obj; o; o = o->parent()) {
    if (!takesPart(*o)) return false;
    if (o != &obj) {
      if (const auto* g = dynamic_cast<const Group*>(o); g && !insideMask(*g, p)) return false;
    }
  }
  std::vector<DisplayObject*> hits = hitTest(p);
  if (hits.empty()) return true;
  const DisplayObject* top = hits.front();
  return top == &obj || isAncestor(&obj, top) || isAncestor(top, &obj);
}

KeyDispatcher::ListenerId KeyDispatcher::add(std::function<bool(const KeyEvent&)> fn) {
  ListenerId id = next_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void KeyDispatcher::remove(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

bool KeyDispatcher::dispatch(const KeyEvent& ev) {
  auto listeners = listeners_;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == it->first; });
    if (stillThere && it->second(ev)) return true;
  }
  return false;
}

}  // namespace lm
