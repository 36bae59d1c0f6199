// A canvas that puts no pixel anywhere: runs with nothing to show (headless, in-process) draw
// their frames on it. It counts what it was asked to draw, for whoever wants to know.
#pragma once
#include <cstddef>

#include "platform/draw/canvas.h"

namespace lm {

class NullCanvas final : public Canvas {
 public:
  bool begin(const Frame&) override {
    ++frames;
    return true;
  }
  void image(const std::string&, const Affine&, const Rect&, Color) override { ++images; }
  void rect(const Affine&, const Rect&, Color) override { ++rects; }
  void glyphs(const Charset&, int, const std::vector<TextObject::Glyph>&, const Affine&, Color) override { ++glyphRuns; }
  void clip(const std::optional<PixelRect>&) override {}
  void alert(const AlertInfo&, const AlertLayout&, int) override { ++alerts; }
  void end() override {}

  std::size_t frames = 0, images = 0, rects = 0, glyphRuns = 0, alerts = 0;
};

}  // namespace lm
