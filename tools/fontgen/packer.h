// Shelf packing of glyph boxes into an atlas around boxes whose places are fixed in advance.
#pragma once
#include <optional>
#include <vector>

namespace fontgen {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

class Packer {
 public:
  Packer(int width, int height, int spacing) : width_(width), height_(height), spacing_(spacing) {}
  void reserve(const Box& fixed);                 // a box already placed; others keep clear of it
  std::optional<Box> place(int w, int h);         // the next free spot, or nothing when full

 private:
  bool clear(const Box& b) const;
  int width_, height_, spacing_;
  int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
  std::vector<Box> taken_;
};

}  // namespace fontgen
