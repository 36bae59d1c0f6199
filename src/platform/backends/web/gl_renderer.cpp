// Display tree drawing: transforms and opacity down the tree, masks as scissor rectangles.
#include "platform/backends/web/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/display.h"
#include "platform/engine/text/bitmap_text.h"

namespace lm {

namespace {

// Walks the display tree depth first, multiplying transforms and opacities on the way down, and
// records quads in output pixels between the batch's begin and end. Tree order is paint order, and
// the alert is drawn last, over the stage. render must set scale_ before the walk, since images
// choose their variant by it; clip_ holds the mask in force, which groups narrow for their
// children and put back afterwards.
constexpr double kReferencePx = 100;  // alert text is measured at this size, as on the desktop

// An unrotated, unflipped quad snapped to whole pixels, as the desktop's software renderer draws
// it; false for anything rotated, which is drawn as it falls.
bool axisAligned(const Affine& m, const Rect& local, Rect& out) {
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  Point tl = m.apply({local.left, local.top}), br = m.apply({local.right, local.bottom});
  // Rounds the edges rather than the size, so quads that share an edge still meet: 10.4 to 20.6
  // becomes 10 to 21, 11 pixels wide.
  out = {std::round(tl.x), std::round(tl.y), std::round(br.x), std::round(br.y)};
  return true;
}

std::optional<PixelRect> intersect(const std::optional<PixelRect>& outer, const PixelRect& r) {
  // No outer rectangle means unclipped, so r stands alone; a nullopt result below means the
  // opposite, that nothing overlaps.
  if (!outer) return r;
  int x0 = std::max(outer->x, r.x), y0 = std::max(outer->y, r.y);
  int x1 = std::min(outer->x + outer->w, r.x + r.w), y1 = std::min(outer->y + outer->h, r.y + r.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Members initialise in declaration order, so fonts_ reads dataRoot before textures_ moves it
// away, and alerts_ receives fonts that already exist.
GlRenderer::GlRenderer(Engine& engine, std::string dataRoot)
    : engine_(engine),
      fonts_(std::make_shared<AlertFonts>(dataRoot)),
      textures_(std::move(dataRoot)),
      alerts_(fonts_) {
  engine_.alerts.measure = [fonts = fonts_](const std::string& text, double size) {
    // Widths scale linearly from the reference size: text 250 wide at 100 is 50 wide at size 20.
    return fonts->width(text, false, kReferencePx) * size / kReferencePx;
  };
}

Letterbox GlRenderer::letterbox(int outW, int outH) const {
  return Letterbox::fit(engine_.contentWidth, engine_.contentHeight, outW, outH);
}

void GlRenderer::render(int outW, int outH) {
  Letterbox lb = letterbox(outW, outH);
  scale_ = lb.scale;
  clip_.reset();
  batch_.begin(outW, outH);
  if (engine_.stage) drawObject(*engine_.stage, lb.toPixels(), 1.0);
  if (clip_) batch_.clip(std::nullopt);
  clip_.reset();
  if (const AlertInfo* info = engine_.alerts.current())
    alerts_.draw(batch_, *info, engine_.alerts.layout(), lb, outW, outH,
                 engine_.alerts.keyboardUsed() ? engine_.alerts.focusedButton() : 0);
  batch_.end();
}

void GlRenderer::drawObject(const DisplayObject& obj, const Affine& parentPx, double parentAlpha) {
  // Returning here skips the object's whole subtree, not just the object.
  if (!obj.isVisible || obj.alpha <= 0) return;
  double alpha = parentAlpha * std::min(obj.alpha(), 1.0);
  Affine m = parentPx * obj.localTransform();
  if (auto* g = dynamic_cast<const Group*>(&obj)) drawGroup(*g, m, alpha);
  else if (auto* t = dynamic_cast<const TextObject*>(&obj)) drawText(*t, m, alpha);
  else if (auto* i = dynamic_cast<const ImageObject*>(&obj)) drawImage(*i, m, alpha);
  else if (auto* r = dynamic_cast<const RectObject*>(&obj)) drawRect(*r, m, alpha);
}

void GlRenderer::drawGroup(const Group& group, const Affine& m, double alpha) {
  std::optional<PixelRect> outer = clip_;
  if (group.mask) {
    Rect r = m.mapRect(group.mask->localRect());
    PixelRect px{static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)), 0, 0};
    px.w = static_cast<int>(std::lround(r.right)) - px.x;
    px.h = static_cast<int>(std::lround(r.bottom)) - px.y;
    if (px.w <= 0 || px.h <= 0) return;  // nothing of the children can show
    std::optional<PixelRect> inner = intersect(outer, px);
    // Storing this nullopt in clip_ would mean no clipping at all and show the children unmasked.
    if (!inner) return;
    clip_ = inner;
    batch_.clip(clip_);
  }
  for (const ObjectPtr& child : group.children()) drawObject(*child, m, alpha);
  if (group.mask) {
    // Siblings drawn after this group must not be cut by its mask; the batch flushes on a clip
    // change, so the children's quads keep theirs.
    clip_ = outer;
    batch_.clip(clip_);
  }
}

void GlRenderer::drawImage(const ImageObject& img, const Affine& m, double alpha) {
  const GlTextures::Entry& e = textures_.image(img.path, scale_);
  if (!e.texture) return;
  Rgba c = modulate(img.tint, alpha);
  // An opaque picture drawn at full opacity (the background, most of the screen) needs no blending,
  // which software WebGL does pixel by pixel.
  batch_.use(e.texture, !(e.opaque && c.a == 255));
  if (Rect dst; axisAligned(m, img.localBounds(), dst)) {
    // dst is already in output pixels, so m must not be applied again.
    batch_.quad(Affine{}, dst, {0, 0, 1, 1}, c);
    return;
  }
  batch_.quad(m, img.localBounds(), {0, 0, 1, 1}, c);
}

void GlRenderer::drawRect(const RectObject& rect, const Affine& m, double alpha) {
  Color c = rect.fill;
  // Tint multiplies each channel, with 255 leaving it unchanged: 200 under a tint of 128 gives
  // 100.
  c.r = static_cast<std::uint8_t>(c.r * rect.tint->r / 255);
  c.g = static_cast<std::uint8_t>(c.g * rect.tint->g / 255);
  c.b = static_cast<std::uint8_t>(c.b * rect.tint->b / 255);
  c.a = static_cast<std::uint8_t>(c.a * rect.tint->a / 255);
  Rgba col = modulate(c, alpha);
  // Texture 0 selects the batch's white texel, leaving the vertex colour as it is.
  batch_.use(0, col.a < 255);
  if (Rect dst; axisAligned(m, rect.localBounds(), dst)) {
    batch_.quad(Affine{}, dst, {0, 0, 1, 1}, col);
    return;
  }
  batch_.quad(m, rect.localBounds(), {0, 0, 1, 1}, col);
}

void GlRenderer::drawText(const TextObject& text, const Affine& m, double alpha) {
  if (text.glyphs().empty()) return;
  Rgba colour = modulate(text.tint, alpha);
  // Each glyph from its own page's atlas.
  int lastPage = 0;
  for (const TextObject::Glyph& g : text.glyphs()) lastPage = std::max(lastPage, g.page);
  // One pass per page keeps each atlas's glyphs in a single run instead of switching textures
  // between glyphs.
  for (int page = 0; page <= lastPage; ++page) {
    const GlTextures::Entry& e = textures_.file(text.charset().atlasFor(page));
    // A page without a usable atlas loses only its own glyphs, and the divisions below never see a
    // zero size.
    if (!e.texture || e.width <= 0 || e.height <= 0) continue;
    // Turns atlas pixels into 0 to 1 texture coordinates: sx 64 in an atlas 256 wide is 0.25.
    double iw = 1.0 / e.width, ih = 1.0 / e.height;
    batch_.use(e.texture);
    for (const TextObject::Glyph& g : text.glyphs())
      if (g.page == page) batch_.quad(m, g.dst, {g.sx * iw, g.sy * ih, (g.sx + g.sw) * iw, (g.sy + g.sh) * ih}, colour);
  }
}

}  // namespace lm
