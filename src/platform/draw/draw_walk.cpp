// The walk: each object's transform after its parent's, opacity multiplied down, hidden subtrees
// skipped, a masked group's children cut to the mask's rectangle in whole pixels (within any mask
// above it), a text's glyphs one atlas page at a time.
#include "platform/draw/draw_walk.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/display.h"

namespace lm {

namespace {

// Whole pixels covered by both, or nothing.
std::optional<PixelRect> intersect(const std::optional<PixelRect>& outer, const PixelRect& r) {
  // As outer, nullopt means no clip yet; as the result it means nothing is visible. Callers must
  // keep the two apart.
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  if (!outer) return r;
  int x0 = std::max(outer->x, r.x), y0 = std::max(outer->y, r.y);
  int x1 = std::min(outer->x + outer->w, r.x + r.w), y1 = std::min(outer->y + outer->h, r.y + r.h);
  // With outer spanning x 0 to 100 and r spanning 80 to 130, 80 to 100 is left, 20 wide.
  // Rectangles that only touch share no pixel.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

// The clip is the only state that changes during the walk. Transform and opacity travel as
// arguments, so one child cannot disturb the next, while group() has to put the clip back itself.
class Walk {
 public:
  explicit Walk(Canvas& canvas) : canvas_(canvas) {}

  void object(const DisplayObject& obj, const Affine& parentPx, double parentAlpha) {
    if (!obj.isVisible || obj.alpha <= 0) return;
    double alpha = parentAlpha * std::min(obj.alpha(), 1.0);
    Affine m = parentPx * obj.localTransform();
    // An object of none of these four kinds draws nothing.
    if (auto* g = dynamic_cast<const Group*>(&obj)) group(*g, m, alpha);
    else if (auto* t = dynamic_cast<const TextObject*>(&obj)) text(*t, m, alpha);
    else if (auto* i = dynamic_cast<const ImageObject*>(&obj)) canvas_.image(i->path, m, i->localBounds(), modulate(i->tint, alpha));
    else if (auto* r = dynamic_cast<const RectObject*>(&obj)) rect(*r, m, alpha);
  }

 private:
  void group(const Group& group, const Affine& m, double alpha) {
    std::optional<PixelRect> outer = clip_;
    if (group.mask) {
      Rect r = m.mapRect(group.mask->localRect());
      // The edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, 11 wide, where
      // rounding the width of 10.2 would give 10. Masks that share an edge thus meet without a gap
      // or an overlap.
      PixelRect px{static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)), 0, 0};
      px.w = static_cast<int>(std::lround(r.right)) - px.x;
      px.h = static_cast<int>(std::lround(r.bottom)) - px.y;
      std::optional<PixelRect> inner = intersect(outer, px);
      if (!inner) return;  // nothing of the children can show
      clip_ = inner;
      canvas_.clip(clip_);
    }
    for (const ObjectPtr& child : group.children()) object(*child, m, alpha);
    if (group.mask) {
      // The group's later siblings are drawn under the outer clip again. The early return above
      // needs no such step, as it leaves before the clip is changed.
      clip_ = outer;
      canvas_.clip(clip_);
    }
  }

  void rect(const RectObject& rect, const Affine& m, double alpha) {
    Color c = rect.fill;
    // A tint of 255 leaves a channel as it is; otherwise the division rounds down, so 200 tinted
    // by 128 gives 100.
    c.r = static_cast<std::uint8_t>(c.r * rect.tint->r / 255);
    c.g = static_cast<std::uint8_t>(c.g * rect.tint->g / 255);
    c.b = static_cast<std::uint8_t>(c.b * rect.tint->b / 255);
    c.a = static_cast<std::uint8_t>(c.a * rect.tint->a / 255);
    canvas_.rect(m, rect.localBounds(), modulate(c, alpha));
  }

  void text(const TextObject& text, const Affine& m, double alpha) {
    const std::vector<TextObject::Glyph>& glyphs = text.glyphs();
    if (glyphs.empty()) return;
    Color colour = modulate(text.tint, alpha);
    // Each glyph from its own page's atlas, page 0 first.
    int lastPage = 0;
    for (const TextObject::Glyph& g : glyphs) lastPage = std::max(lastPage, g.page);
    // Each call passes the whole glyph list and the canvas picks those on the page; a page without
    // glyphs costs no call.
    for (int page = 0; page <= lastPage; ++page)
      if (std::any_of(glyphs.begin(), glyphs.end(), [page](const TextObject::Glyph& g) { return g.page == page; }))
        canvas_.glyphs(text.charset(), page, glyphs, m, colour);
  }

  Canvas& canvas_;
  std::optional<PixelRect> clip_;  // the clip in force
};

}  // namespace

Letterbox outputLetterbox(const Engine& engine, int outW, int outH) {
  return Letterbox::fit(engine.contentWidth, engine.contentHeight, outW, outH);
}

Color modulate(Color tint, double alpha) {
  // The clamp keeps the result within a byte: 0.5 of 255 is 127.5, rounded to 128. The colour
  // channels are not multiplied by the opacity.
  double a = std::clamp(alpha, 0.0, 1.0) * tint.a;
  return {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(std::lround(a))};
}

void drawFrame(const Engine& engine, Canvas& canvas, int outW, int outH) {
  Frame frame;
  frame.outW = outW;
  frame.outH = outH;
  frame.letterbox = outputLetterbox(engine, outW, outH);
  const AlertInfo* info = engine.alerts.current();
  frame.alertUp = info != nullptr;
  frame.scene = engine.stage.get();
  frame.changes = DisplayObject::changesMarked();
  // begin() runs even without a stage, and end() follows in every case. When begin() returns false
  // the walk is skipped, but an alert is still drawn.
  if (canvas.begin(frame) && engine.stage) Walk(canvas).object(*engine.stage, frame.letterbox.toPixels(), 1.0);
  if (info)
    canvas.alert(*info, engine.alerts.layout(), engine.alerts.keyboardUsed() ? engine.alerts.focusedButton() : 0);
  canvas.end();
}

}  // namespace lm
