// The WebGL canvas: unrotated quads snapped to whole pixels as the desktop's software renderer
// draws them, opaque pictures drawn without blending.
#include "platform/backends/web/gl/gl_canvas.h"

#include <cmath>

namespace lm {

namespace {

// An unrotated, unflipped quad snapped to whole pixels, as the desktop's software renderer draws
// it; false for anything rotated, which is drawn as it falls.
bool axisAligned(const Affine& m, const Rect& local, Rect& out) {
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  Point tl = m.apply({local.left, local.top}), br = m.apply({local.right, local.bottom});
  out = {std::round(tl.x), std::round(tl.y), std::round(br.x), std::round(br.y)};
  return true;
}

Rgba rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

GlCanvas::GlCanvas(std::string dataRoot, std::shared_ptr<const AlertFonts> fonts)
    : textures_(std::move(dataRoot)), alerts_(std::move(fonts)) {}

bool GlCanvas::begin(const Frame& frame) {
  frame_ = frame;
  batch_.begin(frame.outW, frame.outH);
  return true;
}

void GlCanvas::end() { batch_.end(); }

void GlCanvas::clip(const std::optional<PixelRect>& rect) { batch_.clip(rect); }

void GlCanvas::alert(const AlertInfo& info, const AlertLayout& layout, int focusedButton) {
  alerts_.draw(batch_, info, layout, frame_.letterbox, frame_.outW, frame_.outH, focusedButton);
}

void GlCanvas::image(const std::string& path, const Affine& m, const Rect& local, Color colour) {
  const GlTextures::Entry& e = textures_.image(path, frame_.letterbox.scale);
  if (!e.texture) return;
  // An opaque picture drawn at full opacity (the background, most of the screen) needs no blending,
  // which software WebGL does pixel by pixel.
  batch_.use(e.texture, !(e.opaque && colour.a == 255));
  if (Rect dst; axisAligned(m, local, dst)) {
    batch_.quad(Affine{}, dst, {0, 0, 1, 1}, rgba(colour));
    return;
  }
  batch_.quad(m, local, {0, 0, 1, 1}, rgba(colour));
}

void GlCanvas::rect(const Affine& m, const Rect& local, Color colour) {
  batch_.use(0, colour.a < 255);
  if (Rect dst; axisAligned(m, local, dst)) {
    batch_.quad(Affine{}, dst, {0, 0, 1, 1}, rgba(colour));
    return;
  }
  batch_.quad(m, local, {0, 0, 1, 1}, rgba(colour));
}

void GlCanvas::glyphs(const Charset& charset, int page, const std::vector<TextObject::Glyph>& glyphs,
                      const Affine& m, Color colour) {
  const GlTextures::Entry& e = textures_.file(charset.atlasFor(page));
  if (!e.texture || e.width <= 0 || e.height <= 0) return;
  double iw = 1.0 / e.width, ih = 1.0 / e.height;
  batch_.use(e.texture);
  for (const TextObject::Glyph& g : glyphs)
    if (g.page == page) batch_.quad(m, g.dst, {g.sx * iw, g.sy * ih, (g.sx + g.sw) * iw, (g.sy + g.sh) * ih}, rgba(colour));
}

}  // namespace lm
