// The screen in words: a walk of what is shown for the names the game gave, put in reading order,
// and the keyboard's press, Enter or number key for whatever a key names.
#include "platform/engine/input/screen_description.h"

#include <algorithm>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/text/bitmap_text.h"

namespace lm {

namespace {

struct Found {
  DescribedItem item;
  const DisplayObject* object = nullptr;
  int place = 0;
};

// A text's words as one line: its line breaks ("|") and runs of spaces as single spaces.
std::string asOneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool gap = c == '|' || c == ' ' || c == '\n';
    if (gap) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

DescribedItem::Kind kindOf(const Described& d, KeyboardFocus::Control control) {
  switch (d.as) {
    case Described::As::Heading: return DescribedItem::Kind::Heading;
    case Described::As::Switch: return DescribedItem::Kind::Switch;
    case Described::As::Continue: return DescribedItem::Kind::Continue;
    default: return control == KeyboardFocus::Control::None ? DescribedItem::Kind::Text : DescribedItem::Kind::Button;
  }
}

// What is shown, in drawing order; a backdrop drops whatever was found beneath it.
void walk(Engine& engine, const DisplayObject& obj, std::vector<Found>& found) {
  if (!obj.isVisible || obj.alpha <= 0) return;
  const Described& d = obj.described;
  if (d.as == Described::As::Backdrop) {
    found.clear();
  } else if (d.as != Described::As::Nothing) {
    Found f;
    f.object = &obj;
    f.place = d.place;
    const KeyboardFocus::Control control = engine.focus.controlState(obj);
    f.item.kind = kindOf(d, control);
    f.item.name = d.name;
    if (f.item.name.empty()) {
      if (const auto* text = dynamic_cast<const TextObject*>(&obj); text && !text->released())
        f.item.name = asOneLine(text->text());
    }
    f.item.reason = obj.unavailable;
    f.item.list = d.list;
    f.item.disabled = control == KeyboardFocus::Control::Disabled;
    f.item.on = d.on;
    f.item.bounds = obj.contentBounds();
    f.item.key = obj.id.empty() ? "text:" + f.item.name : obj.id;
    if (!f.item.name.empty()) found.push_back(std::move(f));
  }
  if (const auto* group = dynamic_cast<const Group*>(&obj))
    for (const ObjectPtr& child : group->children()) walk(engine, *child, found);
}

// Reading order, as the keyboard's Tab walks: rows top to bottom, each left to right; an item
// starts a new row when its centre lies below the bottom of the row's first item.
void readingOrder(std::vector<Found*>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Found* a, const Found* b) { return a->item.bounds.centre().y < b->item.bounds.centre().y; });
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i <= items.size(); ++i) {
    if (i < items.size() && items[i]->item.bounds.centre().y <= items[rowStart]->item.bounds.bottom) continue;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(rowStart), items.begin() + static_cast<std::ptrdiff_t>(i),
                     [](const Found* a, const Found* b) { return a->item.bounds.centre().x < b->item.bounds.centre().x; });
    rowStart = i;
  }
}

std::vector<Found> collect(Engine& engine) {
  std::vector<Found> found;
  // The whole stage: the reward video's stand-in lies over the scenes.
  walk(engine, *engine.stage, found);
  // Keys are unique: a second thing of the same id or words is told apart by its count.
  std::map<std::string, int> seen;
  for (Found& f : found)
    if (int n = ++seen[f.item.key]; n > 1) f.item.key += "#" + std::to_string(n);

  // What the screen is comes first; where a touch anywhere goes on, last.
  std::vector<Found*> headings, rest, continues;
  for (Found& f : found) {
    auto& into = f.item.kind == DescribedItem::Kind::Heading ? headings
                 : f.item.kind == DescribedItem::Kind::Continue ? continues : rest;
    into.push_back(&f);
  }
  readingOrder(rest);
  // Each list where its first item stands; within it, by place where its items have one.
  std::map<std::string, std::size_t> listAt;
  std::vector<std::size_t> rank(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& list = rest[i]->item.list;
    rank[i] = list.empty() ? i : listAt.emplace(list, i).first->second;
  }
  std::vector<std::size_t> order(rest.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rank[a] != rank[b]) return rank[a] < rank[b];
    const int pa = rest[a]->place, pb = rest[b]->place;
    if (pa > 0 && pb > 0 && pa != pb) return pa < pb;
    return a < b;
  });
  std::vector<Found> out;
  out.reserve(found.size());
  for (Found* f : headings) out.push_back(*f);
  for (std::size_t i : order) out.push_back(*rest[i]);
  for (Found* f : continues) out.push_back(*f);
  return out;
}

}  // namespace

std::string alertButtonKey(std::uint64_t alertId, int n) {
  return "alert:" + std::to_string(alertId) + ":" + std::to_string(n);
}

ScreenDescription describeScreen(Engine& engine) {
  ScreenDescription out;
  const DisplayObject* focused = engine.focus.focused();
  for (Found& f : collect(engine)) {
    if (focused && f.object == focused && engine.focus.ringShown()) out.focused = f.item.key;
    out.items.push_back(std::move(f.item));
  }
  if (const AlertInfo* a = engine.alerts.current()) {
    const AlertLayout& layout = engine.alerts.layout();
    out.alert = DescribedAlert{a->id,           a->title,   a->message,    a->buttons, a->defaultButton,
                               engine.alerts.focusedButton(), layout.box, layout.buttons};
  }
  return out;
}

bool actOnDescribed(Engine& engine, const std::string& key) {
  if (const AlertInfo* a = engine.alerts.current()) {
    for (int n = 1; n <= static_cast<int>(a->buttons.size()); ++n) {
      if (key != alertButtonKey(a->id, n)) continue;
      // The number key that answers it, down and up, as a keyboard player presses it.
      const std::string digit = std::to_string(n);
      engine.keyInput({digit, true});
      engine.keyInput({digit, false});
      return true;
    }
    return false;  // the screen beneath the alert does not act
  }
  for (const Found& f : collect(engine)) {
    if (f.item.key != key) continue;
    if (f.item.kind == DescribedItem::Kind::Continue) {
      engine.keyInput({"enter", true});
      engine.keyInput({"enter", false});
      return true;
    }
    return engine.focus.pressOn(*f.object);
  }
  return false;
}

bool focusDescribed(Engine& engine, const std::string& key) {
  if (const AlertInfo* a = engine.alerts.current()) {
    for (int n = 1; n <= static_cast<int>(a->buttons.size()); ++n)
      if (key == alertButtonKey(a->id, n)) return engine.alerts.highlight(n);
    return false;  // nothing beneath the alert takes the focus
  }
  for (const Found& f : collect(engine))
    if (f.item.key == key) return engine.focus.focusOn(*f.object);
  return false;
}

}  // namespace lm
