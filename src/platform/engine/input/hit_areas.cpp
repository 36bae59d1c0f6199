// Hit areas: the drawn bounds grown to the minimum size, clipped where neighbours meet.
#include "platform/engine/input/hit_areas.h"

#include <algorithm>
#include <limits>

namespace lm {

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

bool contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// Open overlap: rectangles that only share an edge do not meet.
bool meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool related(const DisplayObject* a, const DisplayObject* b) {
  for (const DisplayObject* o = a->parent(); o; o = o->parent())
    if (o == b) return true;
  for (const DisplayObject* o = b->parent(); o; o = o->parent())
    if (o == a) return true;
  return false;
}

void walk(const DisplayObject& obj, Rect clip, double minSize, const std::vector<const DisplayObject*>& everywhere,
          auto& out) {
  if (!takesPart(obj)) return;
  const auto* g = dynamic_cast<const Group*>(&obj);
  // A group's own mask clips the group and everything in it, as the dispatcher tests it.
  if (g && g->mask) clip = overlapOf(clip, g->worldTransform().mapRect(g->mask->localRect()));
  if (clip.empty()) return;
  if (obj.onTouch) {
    Rect seen = overlapOf(obj.contentBounds(), clip);
    bool far = std::find(everywhere.begin(), everywhere.end(), &obj) != everywhere.end();
    // Grown no further than the masks let it be touched.
    if (far || !seen.empty()) out.push_back({&obj, seen, overlapOf(grownTo(seen, minSize), clip), far});
  }
  if (g)
    for (const ObjectPtr& child : g->children()) walk(*child, clip, minSize, everywhere, out);
}

}  // namespace

bool takesPart(const DisplayObject& o) { return (o.isVisible && o.alpha > 0) || o.isHitTestable; }

double HitAreas::boundary(double firstEnd, double secondStart, double firstWant, double secondWant, double firstCentre,
                          double secondCentre) const {
  // The middle of what lies between the drawings (or of where they overlap), within what the two
  // want; then, where one falls short of a finger's size and the other can spare the room, the
  // line moves so that the short one gets it.
  double at = std::clamp((firstEnd + secondStart) / 2, secondWant, firstWant);
  const double firstNeeds = firstCentre + minSize_ / 2, secondNeeds = secondCentre - minSize_ / 2;
  if (at < firstNeeds && secondNeeds > at) at = std::min(firstNeeds, secondNeeds);
  else if (at > secondNeeds && firstNeeds < at) at = std::max(secondNeeds, firstNeeds);
  return std::clamp(at, secondWant, firstWant);
}

Rect grownTo(const Rect& r, double size) {
  Rect out = r;
  Point c = r.centre();
  if (r.width() < size) out.left = c.x - size / 2, out.right = c.x + size / 2;
  if (r.height() < size) out.top = c.y - size / 2, out.bottom = c.y + size / 2;
  return out;
}

Rect overlapOf(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

HitAreas::HitAreas(const Group& root, double minSize, const std::vector<const DisplayObject*>& everywhere)
    : minSize_(minSize) {
  walk(root, {-kFar, -kFar, kFar, kFar}, minSize, everywhere, entries_);
}

const HitAreas::Entry* HitAreas::find(const DisplayObject& obj) const {
  for (const Entry& e : entries_)
    if (e.obj == &obj) return &e;
  return nullptr;
}

Rect HitAreas::of(const DisplayObject& obj) const {
  const Entry* self = find(obj);
  if (!self) return obj.contentBounds();
  if (self->everywhere) return {-kFar, -kFar, kFar, kFar};
  if (minSize_ <= 0) return obj.contentBounds();
  Rect area = self->grown;
  const Rect& a = self->seen;
  for (const Entry& other : entries_) {
    if (&other == self || other.everywhere || !meet(self->grown, other.grown)) continue;
    const Rect& b = other.seen;
    // One inside the other (a button on a panel that takes touches too, a row in its list): the
    // one on top takes the touch, as drawn.
    if (contains(a, b) || contains(b, a) || related(self->obj, other.obj)) continue;
    Point ca = a.centre(), cb = b.centre();
    // The pair is split along the axis on which they stand furthest apart.
    double apartX = std::max(b.left - a.right, a.left - b.right);
    double apartY = std::max(b.top - a.bottom, a.top - b.bottom);
    bool alongX = apartX >= apartY;
    double ac = alongX ? ca.x : ca.y, bc = alongX ? cb.x : cb.y;
    if (ac == bc) continue;  // one on the other's centre: the one on top takes the touch
    const Entry& first = ac < bc ? *self : other;
    const Entry& second = ac < bc ? other : *self;
    auto lo = [alongX](const Rect& r) { return alongX ? r.left : r.top; };
    auto hi = [alongX](const Rect& r) { return alongX ? r.right : r.bottom; };
    double at = boundary(hi(first.seen), lo(second.seen), hi(first.grown), lo(second.grown),
                         (lo(first.seen) + hi(first.seen)) / 2, (lo(second.seen) + hi(second.seen)) / 2);
    double& end = alongX ? (ac < bc ? area.right : area.left) : (ac < bc ? area.bottom : area.top);
    end = ac < bc ? std::min(end, at) : std::max(end, at);
  }
  return area;
}

}  // namespace lm
