// The display tree: groups drawn in insertion order, images, filled rectangles (bitmap texts and
// particle emitters live in their own headers). Objects are shared; tweens hold them weakly.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace lm {

class Group;
struct TouchEvent;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject() = default;

  // Placement relative to the parent. (x, y) is the object's anchor point: the centre of an
  // image or rectangle unless its anchor says otherwise, the origin of a group.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;     // 0..1, multiplied down the tree
  Color tint;           // multiplies the drawn colours (white leaves them as they are)
  bool isVisible = true;
  bool isHitTestable = false;  // receives touches even while invisible or at opacity 0

  std::string id;  // tells controls apart; the automation driver taps controls by it

  // Touch handler; returns true when the event is handled, so nothing beneath receives it.
  std::function<bool(const TouchEvent&)> onTouch;

  void setScale(double s) { xScale = yScale = s; }
  Group* parent() const { return parent_; }
  void removeSelf();  // detaches from the parent; harmless when already detached

  Affine localTransform() const;  // translate * rotate * scale
  Affine worldTransform() const;  // into content coordinates (the stage root has no parent)
  double worldAlpha() const;
  bool isShown() const;           // visible with non-zero opacity all the way up to a root

  virtual Rect localBounds() const = 0;  // untransformed, in the object's own coordinates
  Rect contentBounds() const;            // as drawn: transformed bounding box, content units

 protected:
  friend class Group;
  Group* parent_ = nullptr;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// A rectangular clip in the group's own coordinates, centred on (x, y), of the mask image's size
// times its own scale. Children are drawn and touched only inside it.
struct Mask {
  std::string image;
  double width = 0, height = 0;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  Rect localRect() const {
    double hw = width * xScale / 2, hh = height * yScale / 2;
    return {x - hw, y - hh, x + hw, y + hh};
  }
};

class Group : public DisplayObject {
 public:
  ~Group() override;  // detaches the children, so none is left pointing at a dead parent
  // Appends on top of the others; an object that has a parent is moved.
  void insert(ObjectPtr child);
  void insertAt(std::size_t index, ObjectPtr child);
  void remove(DisplayObject* child);
  void clear();  // removes every child
  const std::vector<ObjectPtr>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  Rect localBounds() const override;  // union of the children's transformed bounds (clipped by the mask)

  std::optional<Mask> mask;

 private:
  std::vector<ObjectPtr> children_;
};

class ImageObject : public DisplayObject {
 public:
  std::string path;  // as the game names it, e.g. "images/coin.png"
  double width = 0, height = 0;
  double anchorX = 0.5, anchorY = 0.5;  // 0 = left/top edge at (x, y), 1 = right/bottom
  Rect localBounds() const override {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
  }
};

class RectObject : public DisplayObject {
 public:
  double width = 0, height = 0;
  double anchorX = 0.5, anchorY = 0.5;
  Color fill{0, 0, 0, 255};
  Rect localBounds() const override {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
  }
};

// Factories: make the object, put it at (x, y) in the parent (when one is given) and return it.
std::shared_ptr<Group> newGroup(Group* parent);
std::shared_ptr<ImageObject> newImage(Group* parent, std::string path, double width, double height,
                                      double x = 0, double y = 0);
std::shared_ptr<RectObject> newRect(Group* parent, double x, double y, double width, double height,
                                    Color fill);

}  // namespace lm
