// Draws an engine's display tree and its current alert with WebGL, letterboxed into the canvas.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/letterbox.h"
#include "platform/backends/web/alert_fonts.h"
#include "platform/backends/web/gl_alert_painter.h"
#include "platform/backends/web/gl_batch.h"
#include "platform/backends/web/gl_textures.h"
#include "platform/engine/text/bitmap_text.h"

namespace lm {

class GlRenderer {
 public:
  // Needs the page's WebGL context current. Installs the alert text measurer on engine.alerts
  // (it keeps the fonts alive after this is gone).
  GlRenderer(Engine& engine, std::string dataRoot);
  bool ok() const { return batch_.ok(); }

  // Clears to black and draws the stage, then the alert on screen, for an output of outW x outH.
  void render(int outW, int outH);
  Letterbox letterbox(int outW, int outH) const;

 private:
  void drawObject(const DisplayObject& obj, const Affine& parentPx, double parentAlpha);
  void drawImage(const ImageObject& img, const Affine& m, double alpha);
  void drawRect(const RectObject& rect, const Affine& m, double alpha);
  void drawText(const TextObject& text, const Affine& m, double alpha);
  void drawGroup(const Group& group, const Affine& m, double alpha);

  Engine& engine_;
  std::shared_ptr<AlertFonts> fonts_;
  GlTextures textures_;
  GlBatch batch_;
  GlAlertPainter alerts_;
  double scale_ = 1;
  std::optional<PixelRect> clip_;
};

}  // namespace lm
