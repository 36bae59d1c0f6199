// Draws the alert on screen as a modal dialog with WebGL, its text in the shipped DejaVu faces.
#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/letterbox.h"
#include "platform/backends/web/gl/alert_fonts.h"
#include "platform/backends/web/gl/gl_batch.h"

namespace lm {

// Each line of text is rasterised and uploaded once, then redrawn from its texture until draw()
// meets another alert id or scale and empties the cache.
class GlAlertPainter {
 public:
  explicit GlAlertPainter(std::shared_ptr<const AlertFonts> fonts) : fonts_(std::move(fonts)) {}
  ~GlAlertPainter();
  GlAlertPainter(const GlAlertPainter&) = delete;
  GlAlertPainter& operator=(const GlAlertPainter&) = delete;

  // focusedButton counts from 1; 0 or a number past the last button highlights nothing.
  void draw(GlBatch& batch, const AlertInfo& info, const AlertLayout& layout, const Letterbox& lb, int outW,
            int outH, int focusedButton = 0);

 private:
  // Texture 0 marks a line that rendered empty, cached so it isn't rendered again.
  struct Text { GLuint texture = 0; int w = 0, h = 0; };
  const Text& text(const std::string& s, bool bold, int px);
  // The size is rounded to whole pixels: 17 units at scale 1.5 give 26.
  void drawText(GlBatch& batch, const std::string& s, bool bold, double sizeUnits, Rgba colour, const Letterbox& lb,
                double centreX, double centreY);
  // While drawing, call batch.forgetKept() first: a reused texture name would make stale draws
  // compare equal.
  void clearTexts();

  std::shared_ptr<const AlertFonts> fonts_;
  std::map<std::tuple<std::string, bool, int>, Text> texts_;
  std::uint64_t alertId_ = 0;
  double scale_ = 0;
};

}  // namespace lm
