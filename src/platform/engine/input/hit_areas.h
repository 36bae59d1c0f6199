// Where each control takes touches: its drawn bounds, grown to a finger's size where the art is
// smaller, the room between close neighbours shared out so that no two controls claim one point
// (at the middle, unless one of them can spare what the other lacks of a finger's size).
#pragma once
#include <vector>

#include "platform/engine/scene/display.h"

namespace lm {

// Whether an object and what it holds can be touched: shown, or hit-testable though hidden.
bool takesPart(const DisplayObject& o);

// Grown about its centre to at least size on each axis (unchanged where it is larger already).
Rect grownTo(const Rect& r, double size);
// The part of both (empty when they do not meet).
Rect overlapOf(const Rect& a, const Rect& b);

class HitAreas {
 public:
  // The touchable objects under root: shown (or hit-testable) all the way up, with a handler, and
  // some of them inside the masks above them. minSize is in content units; 0 leaves every hit
  // area the drawn bounds. everywhere: controls that take a touch at any point of the plane.
  HitAreas(const Group& root, double minSize, const std::vector<const DisplayObject*>& everywhere);

  // Where obj takes touches. An object the walk did not find (hidden, detached) gets its bounds.
  Rect of(const DisplayObject& obj) const;

 private:
  struct Entry {
    const DisplayObject* obj;
    Rect seen;   // drawn bounds inside the masks above
    Rect grown;  // seen, grown to minSize
    bool everywhere;
  };
  const Entry* find(const DisplayObject& obj) const;
  // Along one axis, where the first of two neighbours (the one whose centre comes first) stops
  // and the second begins, from their drawn ends, the ends they would grow to and their centres.
  double boundary(double firstEnd, double secondStart, double firstWant, double secondWant, double firstCentre,
                  double secondCentre) const;
  std::vector<Entry> entries_;
  double minSize_;
};

}  // namespace lm
