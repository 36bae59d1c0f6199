// Walks the display tree for the state event and for taps by target.
#include "platform/automation/stage_query.h"

#include <algorithm>
#include <functional>

#include "platform/engine/text/bitmap_text.h"

namespace lm {

namespace {

void walk(const DisplayObject& obj, const std::function<void(const DisplayObject&)>& visit) {
  visit(obj);
  if (const auto* group = dynamic_cast<const Group*>(&obj)) {
    for (const ObjectPtr& child : group->children()) walk(*child, visit);
  }
}

nlohmann::json rectJson(const Rect& r) {
  return {{"x", r.left}, {"y", r.top}, {"width", r.width()}, {"height", r.height()}};
}

// The part of obj's drawn bounds that the masks above it (and the screen) let through.
Rect visiblePart(const DisplayObject& obj, const Rect& screen) {
  Rect r = obj.contentBounds();
  auto clip = [&r](const Rect& c) {
    r = {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right), std::min(r.bottom, c.bottom)};
  };
  if (!screen.empty()) clip(screen);
  for (const Group* g = obj.parent(); g; g = g->parent()) {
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

nlohmann::json controlsState(const Group& root, const Rect& screen) {
  nlohmann::json out = nlohmann::json::array();
  for (const DisplayObject* obj : controlsOf(root)) {
    nlohmann::json c = rectJson(obj->contentBounds());
    c["target"] = obj->id;
    Rect seen = visiblePart(*obj, screen);
    c["visible"] = obj->isShown() && seen.width() > 0 && seen.height() > 0;
    if (!obj->unavailable.empty()) c["unavailable"] = obj->unavailable;
    out.push_back(std::move(c));
  }
  return out;
}

nlohmann::json textsState(const Group& root) {
  nlohmann::json out = nlohmann::json::array();
  walk(root, [&](const DisplayObject& obj) {
    const auto* text = dynamic_cast<const TextObject*>(&obj);
    if (!text || text->released() || !text->isShown()) return;
    Point anchor = text->worldTransform().apply({0, 0});
    out.push_back({{"text", text->text()}, {"charset", text->charsetName()}, {"x", anchor.x}, {"y", anchor.y}});
  });
  return out;
}

TapPoint findTapTarget(const Engine& engine, const std::string& target) {
  TapPoint tp;
  const DisplayObject* chosen = nullptr;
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
  if (!engine.touch.isTouchableAt(*chosen, tp.at)) {
    tp.error = "control \"" + target + "\" is covered or outside its window";
    return tp;
  }
  tp.ok = true;
  return tp;
}

}  // namespace lm
