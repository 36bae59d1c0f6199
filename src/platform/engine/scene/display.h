// The display tree: groups drawn in insertion order, images, filled rectangles (bitmap texts and
// particle emitters live in their own headers). Objects are shared; tweens hold them weakly.
// The tree knows when it changed: every property that is drawn marks its object (and the groups
// above it) changed when it takes a new value, as does adding or removing a child, so a window
// draws only when something on screen is different.
#pragma once
#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/geometry.h"

namespace lm {

class DisplayObject;
class Group;
struct TouchEvent;

// A property that is drawn. It reads as its value; assigning a value that differs marks the
// object that owns it changed. Reads of a struct's members go through ->, or through ().
template <class T>
class Drawn {
 public:
  Drawn(DisplayObject* owner, T value = T{}) : owner_(owner), value_(std::move(value)) {}
  Drawn(const Drawn&) = delete;
  Drawn& operator=(const Drawn& other) { return *this = other.value_; }
  Drawn& operator=(const T& value);
  template <class U>
    requires(std::convertible_to<U, T> && !std::same_as<std::decay_t<U>, T> && !std::same_as<std::decay_t<U>, Drawn>)
  Drawn& operator=(U&& value) { return *this = T(std::forward<U>(value)); }
  Drawn& operator+=(const T& d) { return *this = value_ + d; }
  Drawn& operator-=(const T& d) { return *this = value_ - d; }
  Drawn& operator*=(const T& d) { return *this = value_ * d; }

  operator const T&() const { return value_; }
  const T& operator()() const { return value_; }
  auto operator->() const {
    if constexpr (requires(const T& v) { v.operator->(); }) return value_.operator->();
    else return &value_;
  }
  explicit operator bool() const
    requires requires(const T& v) { static_cast<bool>(v); }
  { return static_cast<bool>(value_); }

 private:
  DisplayObject* owner_;
  T value_;
};

// What an object is in words, for a player who cannot see the screen: whoever describes the
// screen (the page's accessible layer) reads these and nothing else of the game. The game sets
// them; an object left at Nothing is not described.
struct Described {
  enum class As : std::uint8_t {
    Nothing,
    Item,      // a control (a button) when it takes the keyboard focus, else a line of text
    Heading,   // what the screen is; read first
    Switch,    // a control that is on or off (the sound): `on` says which
    Continue,  // where a touch anywhere goes on: a button that does what Enter does on its screen
    Backdrop,  // covers the screen: what is drawn beneath it is not described
  };
  As as = As::Nothing;
  std::string name;  // empty for a text: its own words
  std::string list;  // the list it is an item of ("Letters", "Levels"), or none
  int place = 0;     // its place in that list (0: where it stands on screen)
  bool on = false;
  bool operator==(const Described&) const = default;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject() = default;

  // Placement relative to the parent. (x, y) is the object's anchor point: the centre of an
  // image or rectangle unless its anchor says otherwise, the origin of a group.
  Drawn<double> x{this, 0}, y{this, 0};
  Drawn<double> xScale{this, 1}, yScale{this, 1};
  Drawn<double> rotation{this, 0};  // degrees, clockwise
  Drawn<double> alpha{this, 1};     // 0..1, multiplied down the tree
  Drawn<Color> tint{this};          // multiplies the drawn colours (white leaves them as they are)
  Drawn<bool> isVisible{this, true};
  bool isHitTestable = false;  // receives touches even while invisible or at opacity 0

  std::string id;  // tells controls apart; the automation driver taps controls by it
  // Why a control cannot do what it offers just now ("Not enough coins: 150 needed"), for
  // whoever describes the screen (the automation state, an accessible layer); empty while it can.
  // The control still takes taps: it answers them by saying so.
  std::string unavailable;
  // What it is in words, for whoever describes the screen.
  Described described;

  // Touch handler; returns true when the event is handled, so nothing beneath receives it.
  std::function<bool(const TouchEvent&)> onTouch;

  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  void setScale(double s) {
    xScale = s;
    yScale = s;
  }
  Group* parent() const { return parent_; }
  void removeSelf();  // detaches from the parent; harmless when already detached

  Affine localTransform() const;  // translate * rotate * scale
  Affine worldTransform() const;  // into content coordinates (the stage root has no parent)
  double worldAlpha() const;
  bool isShown() const;           // visible with non-zero opacity all the way up to a root

  virtual Rect localBounds() const = 0;  // untransformed, in the object's own coordinates
  Rect contentBounds() const;            // as drawn: transformed bounding box, content units

  // Changed since the tree was last drawn: this object, or something below it. Marking an object
  // marks every group above it; a detached object carries its mark into the group it joins.
  bool changed() const { return changed_; }
  void markChanged();
  // After drawing: clears the marks of this object and of everything below it.
  virtual void clearChanged() { changed_ = false; }
  // How many changes have been marked so far, in every tree. The marks belong to whoever presents
  // the frames; a picture kept from an earlier frame is still good while this has not moved.
  static std::uint64_t changesMarked() { return changesMarked_.load(std::memory_order_relaxed); }

 protected:
  friend class Group;
  Group* parent_ = nullptr;
  bool changed_ = true;  // a new object has never been drawn

 private:
  static inline std::atomic<std::uint64_t> changesMarked_{0};
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// A rectangular clip in the group's own coordinates, centred on (x, y), of the mask image's size
// times its own scale. Children are drawn and touched only inside it.
struct Mask {
  std::string image;
  double width = 0, height = 0;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  bool operator==(const Mask&) const = default;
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
  void clearChanged() override;

  Drawn<std::optional<Mask>> mask{this};

 private:
  std::vector<ObjectPtr> children_;
};

class ImageObject : public DisplayObject {
 public:
  Drawn<std::string> path{this};  // as the game names it, e.g. "images/coin.png"
  Drawn<double> width{this, 0}, height{this, 0};
  Drawn<double> anchorX{this, 0.5}, anchorY{this, 0.5};  // 0 = left/top edge at (x, y), 1 = right/bottom
  Rect localBounds() const override {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
  }
};

class RectObject : public DisplayObject {
 public:
  Drawn<double> width{this, 0}, height{this, 0};
  Drawn<double> anchorX{this, 0.5}, anchorY{this, 0.5};
  Drawn<Color> fill{this, Color{0, 0, 0, 255}};
  Rect localBounds() const override {
    return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
  }
};

template <class T>
Drawn<T>& Drawn<T>::operator=(const T& value) {
  if (!(value_ == value)) {
    value_ = value;
    owner_->markChanged();
  }
  return *this;
}

// Factories: make the object, put it at (x, y) in the parent (when one is given) and return it.
std::shared_ptr<Group> newGroup(Group* parent);
std::shared_ptr<ImageObject> newImage(Group* parent, std::string path, double width, double height,
                                      double x = 0, double y = 0);
std::shared_ptr<RectObject> newRect(Group* parent, double x, double y, double width, double height,
                                    Color fill);

}  // namespace lm
