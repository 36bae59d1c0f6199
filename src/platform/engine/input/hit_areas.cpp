// Hit areas: the drawn bounds grown to the minimum size, clipped where neighbours meet.
#include "platform/engine/input/hit_areas.h"

#include <algorithm>
#include <limits>

namespace lm {

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

bool takesPart(const DisplayObject& o) { return (o.isVisible && o.alpha > 0) || o.isHitTestable; }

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
    // The pair is split along the axis on which they stand furthest apart, at the middle of what
    // lies between their drawings (or of where the drawings overlap). Where the other's grown
    // area does not reach that middle, this one may come as far as that area.
    double apartX = std::max(b.left - a.right, a.left - b.right);
    double apartY = std::max(b.top - a.bottom, a.top - b.bottom);
    if (apartX >= apartY) {
      if (cb.x > ca.x) area.right = std::min(area.right, std::max((a.right + b.left) / 2, other.grown.left));
      else if (cb.x < ca.x) area.left = std::max(area.left, std::min((b.right + a.left) / 2, other.grown.right));
    } else {
      if (cb.y > ca.y) area.bottom = std::min(area.bottom, std::max((a.bottom + b.top) / 2, other.grown.top));
      else if (cb.y < ca.y) area.top = std::max(area.top, std::min((b.bottom + a.top) / 2, other.grown.bottom));
    }
  }
  return area;
}

}  // namespace lm
