// The alerts' faces (DejaVu Sans and its bold, shipped with the data) through stb_truetype:
// line widths for the layout, and lines rasterised to pictures for drawing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/text_measurer.h"

namespace lm {

struct TextPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // white, with the glyphs' coverage as alpha
};

class AlertFonts {
 public:
  // Reads <dataRoot>/alert-fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf; a face that cannot be
  // read is logged once and its text measured by an estimate and not drawn.
  explicit AlertFonts(const std::string& dataRoot);
  ~AlertFonts();
  AlertFonts(const AlertFonts&) = delete;
  AlertFonts& operator=(const AlertFonts&) = delete;

  // Width in pixels of one line at an em size of px pixels (as a point size at 72 dpi).
  double width(const std::string& text, bool bold, double px) const;
  // The line drawn at px: as wide as its advances, as tall as the face's ascent to descent.
  TextPicture render(const std::string& text, bool bold, int px) const;

 struct Face;  // one face's file and metrics

 private:
  std::unique_ptr<Face> regular_, bold_;
  const Face* face(bool bold) const;
};

// Alert text measured in the regular face on a reference size of 100 pixels, as on the desktop.
class AlertFontsMeasurer final : public TextMeasurer {
 public:
  explicit AlertFontsMeasurer(std::shared_ptr<const AlertFonts> fonts) : fonts_(std::move(fonts)) {}
  double width(const std::string& text, double size) const override;

 private:
  std::shared_ptr<const AlertFonts> fonts_;
};

}  // namespace lm
