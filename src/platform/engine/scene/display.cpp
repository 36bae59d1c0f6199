// The display tree: transforms, opacity down the chain, bounds, and group membership.
#include "platform/engine/scene/display.h"

#include <algorithm>

namespace lm {

void DisplayObject::removeSelf() {
  // The parent may hold the last reference, in which case this object is destroyed before the call
  // returns.
  if (parent_) parent_->remove(this);
}

void DisplayObject::markChanged() {
  // Counted before the walk, so a change to an object that is already marked still moves the
  // counter.
  changesMarked_.fetch_add(1, std::memory_order_relaxed);
  // Every marked object has marked groups above it, so the walk stops at the first one found.
  for (DisplayObject* o = this; o && !o->changed_; o = o->parent_) o->changed_ = true;
}

void Group::clearChanged() {
  // Only marked objects can have marked children.
  if (!changed_) return;
  changed_ = false;
  for (const ObjectPtr& child : children_) child->clearChanged();
}

// Scale applies first, then rotation, then the move: with x = 10 and xScale = 2, local (1, 0)
// lands at (12, 0) in the parent.
Affine DisplayObject::localTransform() const {
  Affine m = Affine::translate(x, y);
  if (rotation != 0) m = m * Affine::rotate(rotation);
  if (xScale != 1 || yScale != 1) m = m * Affine::scale(xScale, yScale);
  return m;
}

Affine DisplayObject::worldTransform() const {
  return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

double DisplayObject::worldAlpha() const {
  double a = 1;
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
  return a;
}

bool DisplayObject::isShown() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->isVisible || o->alpha <= 0) return false;
  }
  return true;
}

Rect DisplayObject::contentBounds() const { return worldTransform().mapRect(localBounds()); }

Group::~Group() {
  for (const ObjectPtr& child : children_) child->parent_ = nullptr;
}

void Group::insert(ObjectPtr child) { insertAt(children_.size(), std::move(child)); }

void Group::insertAt(std::size_t index, ObjectPtr child) {
  if (!child || child.get() == this) return;
  if (child->parent_) child->parent_->remove(child.get());  // the local copy keeps it alive
  // Clamped after the removal, which shortens the list when the child already belongs here: moving
  // A to index 3 in [A, B, C] leaves two entries, so A goes in at 2, last.
  index = std::min(index, children_.size());
  child->parent_ = this;
  child->changed_ = true;  // drawn somewhere new
  // Starts at the group: a walk from the child, just marked, would stop at once and leave the
  // groups above unmarked.
  markChanged();
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const ObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  ObjectPtr keep = std::move(*it);  // destroyed after the vector is consistent again
  children_.erase(it);
  keep->parent_ = nullptr;
  markChanged();
}

void Group::clear() {
  std::vector<ObjectPtr> old;
  // The children are released when old goes out of scope, by which time the group is already empty
  // and marked.
  old.swap(children_);
  for (const ObjectPtr& child : old) child->parent_ = nullptr;
  if (!old.empty()) markChanged();
}

Rect Group::localBounds() const {
  // An empty rectangle adds nothing to a union, so a group without children has empty bounds;
  // hidden children still count.
  Rect out = Rect::none();
  for (const ObjectPtr& child : children_) {
    out = Rect::unite(out, child->localTransform().mapRect(child->localBounds()));
  }
  if (mask && !out.empty()) {
    Rect m = mask->localRect();
    out = {std::max(out.left, m.left), std::max(out.top, m.top), std::min(out.right, m.right),
           std::min(out.bottom, m.bottom)};
    // No overlap leaves crossed edges: children spanning 0 to 10 under a mask from 20 to 30 give
    // left 20 and right 10.
    if (out.empty()) return Rect::none();
  }
  return out;
}

std::shared_ptr<Group> newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  // Parent and caller share ownership; without a parent the returned pointer is the only owner.
  if (parent) parent->insert(g);
  return g;
}

std::shared_ptr<ImageObject> newImage(Group* parent, std::string path, double width, double height, double x,
                                      double y) {
  auto img = std::make_shared<ImageObject>();
  img->path = std::move(path);
  img->width = width;
  img->height = height;
  img->x = x;
  img->y = y;
  if (parent) parent->insert(img);
  return img;
}

std::shared_ptr<RectObject> newRect(Group* parent, double x, double y, double width, double height, Color fill) {
  auto r = std::make_shared<RectObject>();
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
  r->fill = fill;
  if (parent) parent->insert(r);
  return r;
}

}  // namespace lm
