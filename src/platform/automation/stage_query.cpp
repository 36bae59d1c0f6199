// Walks the display tree for the state event and for taps by target.
#include "platform/automation/stage_query.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/input/alerts.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/event.h"

namespace lm {

namespace {

// Reads the display tree depth first, each parent before its children, to report controls and
// texts and to choose where a named control can be tapped. controlsOf decides what counts as a
// control for both controlsState and findTapTarget, so a name that is reported can also be looked
// up. The object pointers passed around are borrowed from the tree and last no longer than its
// objects.
void walk(const DisplayObject& obj, const std::function<void(const DisplayObject&)>& visit) {
  visit(obj);
  if (const auto* group = dynamic_cast<const Group*>(&obj)) {
    for (const ObjectPtr& child : group->children()) walk(*child, visit);
  }
}

EventValue rectValue(const Rect& r) {
  return EventValue::object({{"x", r.left}, {"y", r.top}, {"width", r.width()}, {"height", r.height()}});
}

// The part of obj's drawn bounds that the masks above it (and the screen) let through.
Rect visiblePart(const DisplayObject& obj, const Rect& screen) {
  Rect r = obj.contentBounds();
  auto clip = [&r](const Rect& c) {
    // Rectangles that do not meet leave the sides crossed: 0 to 10 clipped to 20 to 30 gives left
    // 20 and right 10. controlsState therefore tests for a width and height above zero.
    r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right), std::min(r.bottom, c.bottom)};
  };
  if (!screen.empty()) clip(screen);
  for (const Group* g = obj.parent(); g; g = g->parent()) {
    // A mask's rectangle is local to its group, so it goes through the group's world transform
    // before it is compared with the bounds.
    if (g->mask) clip(g->worldTransform().mapRect(g->mask->localRect()));
  }
  return r;
}

}  // namespace

std::vector<DisplayObject*> controlsOf(const Group& root) {
  std::vector<DisplayObject*> out;
  walk(root, [&](const DisplayObject& obj) {
    if (!obj.id.empty() && obj.onTouch) out.push_back(const_cast<DisplayObject*>(&obj));
  });
  return out;
}

EventValue controlsState(const Group& root, const Rect& screen, const TouchDispatcher* touch) {
  EventValue out = EventValue::list();
  auto finite = [](double v) { return std::isfinite(v) ? EventValue(v) : EventValue(); };
  for (const DisplayObject* obj : controlsOf(root)) {
    EventValue c = rectValue(obj->contentBounds());
    c.set("target", obj->id);
    Rect seen = visiblePart(*obj, screen);
    c.set("visible", obj->isShown() && seen.width() > 0 && seen.height() > 0);
    if (!obj->unavailable.empty()) c.set("unavailable", obj->unavailable);
    if (touch) {
      Rect hit = touch->hitArea(*obj);
      c.set("hitX", finite(hit.left));
      c.set("hitY", finite(hit.top));
      c.set("hitWidth", finite(hit.width()));
      c.set("hitHeight", finite(hit.height()));
    }
    out.push(std::move(c));
  }
  return out;
}

EventValue textsState(const Group& root) {
  EventValue out = EventValue::list();
  walk(root, [&](const DisplayObject& obj) {
    const auto* text = dynamic_cast<const TextObject*>(&obj);
    if (!text || text->released() || !text->isShown()) return;
    // The text's own origin carried through its world transform, so x and y include the position
    // of each group above it.
    Point anchor = text->worldTransform().apply({0, 0});
    out.push(EventValue::object({{"text", text->text()}, {"charset", text->charsetName()}, {"x", anchor.x}, {"y", anchor.y}}));
  });
  return out;
}

TapPoint findTapTarget(const Engine& engine, const std::string& target) {
  TapPoint tp;
  const DisplayObject* chosen = nullptr;
  // Kept apart from chosen so that a missing control and a hidden one give different errors.
  bool exists = false;
  for (const DisplayObject* obj : controlsOf(*engine.stage)) {
    if (obj->id != target) continue;
    exists = true;
    if (obj->isShown()) chosen = obj;  // later in drawing order is on top
  }
  if (!exists) {
    tp.error = "no control \"" + target + "\"";
    return tp;
  }
  if (!chosen) {
    tp.error = "control \"" + target + "\" is not shown";
    return tp;
  }
  if (engine.alerts.active()) {
    tp.error = "control \"" + target + "\" is under an alert";
    return tp;
  }
  tp.at = chosen->contentBounds().centre();
  if (!Rect{0, 0, engine.contentWidth, engine.contentHeight}.contains(tp.at)) {
    tp.error = "control \"" + target + "\" is off the screen";
    return tp;
  }
  // The centre is the point that gets tapped, so a control showing only at its edge is refused
  // even though controlsState may call it visible.
  if (!engine.touch.isTouchableAt(*chosen, tp.at)) {
    tp.error = "control \"" + target + "\" is covered or outside its window";
    return tp;
  }
  tp.ok = true;
  return tp;
}

}  // namespace lm
