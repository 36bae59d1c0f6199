// Shelf packing of glyph boxes into an atlas around boxes whose places are fixed in advance.
#include "packer.h"

namespace fontgen {

void Packer::reserve(const Box& fixed) { taken_.push_back(fixed); }

bool Packer::clear(const Box& b) const {
  for (const Box& t : taken_) {
    // Boxes keep `spacing_` pixels between them on every side.
    if (b.x < t.x + t.w + spacing_ && t.x < b.x + b.w + spacing_ && b.y < t.y + t.h + spacing_ &&
        t.y < b.y + b.h + spacing_)
      return false;
  }
  return true;
}

std::optional<Box> Packer::place(int w, int h) {
  if (w > width_ || h > height_) return std::nullopt;
  for (;;) {
    if (cursorX_ + w > width_) {
      cursorY_ += shelfHeight_ + spacing_;
      cursorX_ = 0;
      shelfHeight_ = 0;
    }
    if (cursorY_ + h > height_) return std::nullopt;
    Box b{cursorX_, cursorY_, w, h};
    if (clear(b)) {
      taken_.push_back(b);
      cursorX_ += w + spacing_;
      if (h > shelfHeight_) shelfHeight_ = h;
      return b;
    }
    cursorX_ += 1;
  }
}

}  // namespace fontgen
