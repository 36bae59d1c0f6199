// Keyboard focus: which controls take it, the order Tab walks, the nearest control an arrow key
// finds, pressing by a tap at the control's centre, and the two rings drawn as plain rectangles.
#include "platform/engine/input/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/input/scroll_view.h"

namespace lm {

namespace {

constexpr Color kFocusColour{255, 205, 64, 255};   // the gold of the coins: clear on navy and on teal
constexpr Color kHoverColour{255, 255, 255, 110};
constexpr double kFocusThickness = 2.5, kFocusGap = 3;
constexpr double kHoverThickness = 1.5, kHoverGap = 2;
constexpr double kRevealMs = 120;

std::shared_ptr<Group> newRing(Group& layer, Color colour) {
  auto ring = newGroup(&layer);
  for (int i = 0; i < 4; ++i) {
    auto edge = newRect(ring.get(), 0, 0, 0, 0, colour);
    edge->anchorX = edge->anchorY = 0;
  }
  ring->isVisible = false;
  return ring;
}

const DisplayObject* rootOf(const DisplayObject* obj) {
  while (obj && obj->parent()) obj = obj->parent();
  return obj;
}

Rect windowOf(const ScrollView& view) {
  if (!view.mask) return view.contentBounds();
  return view.worldTransform().mapRect(view.mask->localRect());
}

}  // namespace

KeyboardFocus::KeyboardFocus(Engine& engine) : engine_(engine), layer_(std::make_shared<Group>()) {
  hoverRing_ = newRing(*layer_, kHoverColour);
  focusRing_ = newRing(*layer_, kFocusColour);
}

void KeyboardFocus::add(const std::shared_ptr<DisplayObject>& control, std::function<bool()> enabled,
                        ScrollView* view) {
  // Controls of screens left long ago are forgotten as new ones come.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.control.expired(); }),
                 entries_.end());
  entries_.push_back({control, std::move(enabled), view});
}

const DisplayObject* KeyboardFocus::focused() const { return active_ ? focused_.lock().get() : nullptr; }

bool KeyboardFocus::ringShown() const { return focusRing_->isVisible; }

std::vector<const KeyboardFocus::Entry*> KeyboardFocus::candidates() {
  struct Placed {
    const Entry* entry;
    Rect bounds;
  };
  std::vector<Placed> placed;
  for (const Entry& e : entries_) {
    auto obj = e.control.lock();
    if (!obj || rootOf(obj.get()) != engine_.stage.get() || !obj->isShown()) continue;
    if (e.enabled && !e.enabled()) continue;
    if (engine_.alerts.active()) continue;
    Rect b = obj->contentBounds();
    if (e.view) {
      // Rows scrolled out of the list's window still take the focus: the list brings them back.
      Rect w = windowOf(*e.view);
      if (!engine_.touch.isTouchableAt(*e.view, w.centre())) continue;
    } else if (!engine_.touch.isTouchableAt(*obj, b.centre())) {
      continue;  // under something else (the layer over a solved puzzle, say) or off the screen
    }
    placed.push_back({&e, b});
  }
  // Reading order: rows top to bottom, each left to right. A control starts a new row when its
  // centre lies below the middle of the row's first control.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.bounds.centre().y < b.bounds.centre().y; });
  std::vector<const Entry*> out;
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i <= placed.size(); ++i) {
    bool endOfRow = i == placed.size() || placed[i].bounds.centre().y > placed[rowStart].bounds.bottom;
    if (!endOfRow) continue;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rowStart), placed.begin() + static_cast<std::ptrdiff_t>(i),
                     [](const Placed& a, const Placed& b) { return a.bounds.centre().x < b.bounds.centre().x; });
    for (std::size_t j = rowStart; j < i; ++j) out.push_back(placed[j].entry);
    rowStart = i;
  }
  return out;
}

const KeyboardFocus::Entry* KeyboardFocus::entryOf(const DisplayObject* obj) {
  if (!obj) return nullptr;
  for (const Entry& e : entries_)
    if (e.control.lock().get() == obj) return &e;
  return nullptr;
}

const KeyboardFocus::Entry* KeyboardFocus::candidate(const DisplayObject& obj) {
  for (const Entry* e : candidates())
    if (e->control.lock().get() == &obj) return e;
  return nullptr;
}

KeyboardFocus::Control KeyboardFocus::controlState(const DisplayObject& obj) {
  const Entry* e = entryOf(&obj);
  if (!e) return Control::None;
  return e->enabled && !e->enabled() ? Control::Disabled : Control::Enabled;
}

bool KeyboardFocus::focusOn(const DisplayObject& obj) {
  const Entry* e = candidate(obj);
  if (!e) return false;
  keyboardMode_ = true;
  placedByScreen_ = false;
  focused_ = e->control;
  active_ = true;
  reveal(*e, kRevealMs);
  update();
  return true;
}

bool KeyboardFocus::pressOn(const DisplayObject& obj) {
  const Entry* e = candidate(obj);
  if (!e) return false;
  press(*e);
  return true;
}

bool KeyboardFocus::key(const KeyEvent& ev) {
  const std::string& name = ev.name;
  if (name == "back") {
    // On its release, as the device back key acts where the game has one: that key's listener
    // takes the release first, so one press never does both.
    if (!ev.down) pressBack();
    return true;
  }
  if (!ev.down) return false;
  if (name == "tab" || name == "backtab" || name == "left" || name == "right" || name == "up" || name == "down")
    return move(name);
  if (name == "enter" || name == "space") {
    const Entry* e = active_ ? entryOf(focused_.lock().get()) : nullptr;
    if (!e && !active_) {
      // Nothing focused yet: the screen's default, if it can be pressed where it stands.
      auto d = default_.lock();
      for (const Entry* c : d ? candidates() : std::vector<const Entry*>{})
        if (c->control.lock() == d) e = c;
    }
    if (!e) return false;
    press(*e);
    return true;
  }
  return false;
}

bool KeyboardFocus::move(const std::string& name) {
  keyboardMode_ = true;
  std::vector<const Entry*> list = candidates();
  if (list.empty()) return true;
  const bool fromScratch = placedByScreen_ && (name == "tab" || name == "backtab");
  placedByScreen_ = false;
  auto current = std::find_if(list.begin(), list.end(), [&](const Entry* e) {
    return active_ && !fromScratch && e->control.lock() == focused_.lock();
  });
  const Entry* next = nullptr;
  if (current == list.end()) {
    // The first move shows the ring on the first control, passing over the back arrow, which
    // Escape presses anyway.
    auto first = std::find_if(list.begin(), list.end(), [](const Entry* e) { return e->control.lock()->id != "back"; });
    next = first != list.end() ? *first : list.front();
  } else if (name == "tab" || name == "backtab") {
    auto n = static_cast<std::ptrdiff_t>(list.size());
    std::ptrdiff_t i = current - list.begin() + (name == "tab" ? 1 : n - 1);
    next = list[static_cast<std::size_t>(i % n)];
  } else {
    // The nearest control whose centre lies that way; distance across the direction counts
    // double, so that a move keeps to its row or column where it can.
    Point from = (*current)->control.lock()->contentBounds().centre();
    double best = std::numeric_limits<double>::infinity();
    for (const Entry* e : list) {
      if (e == *current) continue;
      Point to = e->control.lock()->contentBounds().centre();
      double dx = to.x - from.x, dy = to.y - from.y;
      double along = name == "left" ? -dx : name == "right" ? dx : name == "up" ? -dy : dy;
      double across = (name == "left" || name == "right") ? std::fabs(dy) : std::fabs(dx);
      if (along < 1) continue;
      double score = along + 2 * across;
      if (score < best) best = score, next = e;
    }
    if (!next) return true;  // nothing further that way: the ring stays
  }
  focused_ = next->control;
  active_ = true;
  reveal(*next, kRevealMs);
  update();
  return true;
}

void KeyboardFocus::reveal(const Entry& e, double timeMs) {
  auto obj = e.control.lock();
  if (!obj || !e.view) return;
  Rect w = windowOf(*e.view), b = obj->contentBounds();
  const double margin = 6;
  double shift = 0;
  if (b.top < w.top + margin) shift = w.top + margin - b.top;
  else if (b.bottom > w.bottom - margin) shift = w.bottom - margin - b.bottom;
  if (shift != 0) e.view->scrollTo(e.view->scrollY() + shift, timeMs);
}

void KeyboardFocus::press(const Entry& e) {
  auto obj = e.control.lock();
  if (!obj) return;
  Point c = obj->contentBounds().centre();
  if (e.view && !engine_.touch.isTouchableAt(*obj, c)) {
    reveal(e, 0);  // still sliding into sight: there at once
    c = obj->contentBounds().centre();
  }
  // A tap at the centre, so the control acts exactly as it does for a finger: its sound, its action.
  TouchEvent down;
  down.phase = TouchPhase::Began;
  down.x = down.xStart = c.x;
  down.y = down.yStart = c.y;
  down.touchId = kKeyTouchId;
  engine_.touchInput(down);
  TouchEvent up = down;
  up.phase = TouchPhase::Ended;
  engine_.touchInput(up);
}

void KeyboardFocus::pressBack() {
  for (const Entry* e : candidates()) {
    if (e->control.lock()->id == "back") {
      press(*e);
      return;
    }
  }
}

void KeyboardFocus::pointerUsed() {
  keyboardMode_ = false;
  active_ = false;
  placedByScreen_ = false;
  focusRing_->isVisible = false;
}

bool KeyboardFocus::hover(std::optional<Point> p) {
  pointer_ = p;
  update();
  return !hovered_.expired();
}

void KeyboardFocus::hoverAt(std::optional<Point> p) {
  hovered_.reset();
  if (p && !engine_.alerts.active()) {
    for (DisplayObject* hit : engine_.touch.hitTest(*p)) {
      // The topmost control under the pointer, or what it belongs to (a row's parts, say).
      const Entry* e = nullptr;
      for (const DisplayObject* o = hit; o && !e; o = o->parent()) e = entryOf(o);
      if (!e) {
        if (hit->onTouch) break;  // something else takes a click here
        continue;
      }
      if (e->enabled && !e->enabled()) break;
      hovered_ = e->control;
      break;
    }
  }
}

void KeyboardFocus::placeRing(Group& ring, const DisplayObject* target, double gap) {
  bool show = target && rootOf(target) == engine_.stage.get() && target->isShown();
  if (!show) {
    ring.isVisible = false;
    return;
  }
  const bool focus = &ring == focusRing_.get();
  const double t = focus ? kFocusThickness : kHoverThickness;
  Rect b = target->contentBounds();
  // Clipped to the list's window, like the control itself.
  for (const Group* g = target->parent(); g; g = g->parent()) {
    if (!g->mask) continue;
    Rect m = g->worldTransform().mapRect(g->mask->localRect());
    b = {std::max(b.left, m.left - gap - t), std::max(b.top, m.top - gap - t), std::min(b.right, m.right + gap + t),
         std::min(b.bottom, m.bottom + gap + t)};
  }
  if (b.width() <= 0 || b.height() <= 0) {
    ring.isVisible = false;
    return;
  }
  Rect o{b.left - gap - t, b.top - gap - t, b.right + gap + t, b.bottom + gap + t};
  const Rect edges[4] = {{o.left, o.top, o.right, o.top + t},
                         {o.left, o.bottom - t, o.right, o.bottom},
                         {o.left, o.top + t, o.left + t, o.bottom - t},
                         {o.right - t, o.top + t, o.right, o.bottom - t}};
  const auto& kids = ring.children();
  for (std::size_t i = 0; i < 4 && i < kids.size(); ++i) {
    auto* r = static_cast<RectObject*>(kids[i].get());
    if (r->x != edges[i].left || r->y != edges[i].top || r->width != edges[i].width() || r->height != edges[i].height()) {
      r->x = edges[i].left;
      r->y = edges[i].top;
      r->width = edges[i].width();
      r->height = edges[i].height();
    }
  }
  ring.isVisible = true;
}

void KeyboardFocus::update() {
  if (active_ || keyboardMode_) {
    auto target = focused_.lock();
    const Entry* e = entryOf(target.get());
    bool usable = e && rootOf(target.get()) == engine_.stage.get() && target->isShown() && (!e->enabled || e->enabled());
    if (!usable) active_ = false;
    if (!usable && keyboardMode_ && !engine_.alerts.active()) {
      // The screen changed under the ring (or its control went): a keyboard player keeps a ring,
      // on the new screen's first control.
      std::vector<const Entry*> list = candidates();
      auto first = std::find_if(list.begin(), list.end(), [](const Entry* c) { return c->control.lock()->id != "back"; });
      if (first != list.end()) {
        focused_ = (*first)->control;
        target = focused_.lock();
        active_ = true;
        placedByScreen_ = true;
      }
    }
  }
  if (active_) placeRing(*focusRing_, focused_.lock().get(), kFocusGap);
  else focusRing_->isVisible = false;
  // The pointer may stand still while the list scrolls beneath it.
  if (pointer_ || !hovered_.expired()) hoverAt(pointer_);
  auto hovered = hovered_.lock();
  if (hovered || hoverRing_->isVisible) placeRing(*hoverRing_, hovered.get(), kHoverGap);
  if (hoverRing_->isVisible && active_ && hovered == focused_.lock()) hoverRing_->isVisible = false;
}

}  // namespace lm
