// A canvas on the page's WebGL context: every draw a textured quad in one batch a frame, masks
// as scissor rectangles, the alert's text in the shipped faces.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/web/gl/alert_fonts.h"
#include "platform/backends/web/gl/gl_alert_painter.h"
#include "platform/backends/web/gl/gl_batch.h"
#include "platform/backends/web/gl/gl_textures.h"
#include "platform/draw/canvas.h"

namespace lm {

class GlCanvas final : public Canvas {
 public:
  // Needs the page's WebGL context current; fonts are the alerts' faces.
  GlCanvas(std::string dataRoot, std::shared_ptr<const AlertFonts> fonts);
  bool ok() const { return batch_.ok(); }

  bool begin(const Frame& frame) override;
  void image(const std::string& path, const Affine& m, const Rect& local, Color colour) override;
  void rect(const Affine& m, const Rect& local, Color colour) override;
  void glyphs(const Charset& charset, int page, const std::vector<TextObject::Glyph>& glyphs, const Affine& m,
              Color colour) override;
  void clip(const std::optional<PixelRect>& rect) override;
  void alert(const AlertInfo& info, const AlertLayout& layout, int focusedButton) override;
  void end() override;
  void outputLost() override { batch_.outputLost(); }

 private:
  GlTextures textures_;
  GlBatch batch_;
  GlAlertPainter alerts_;
  Frame frame_;
};

}  // namespace lm
