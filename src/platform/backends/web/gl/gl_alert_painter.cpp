// Alert dialog: dimmed output, rounded light panel, bold title, message lines, button row; the
// same shapes and colours as the desktop's.
#include "platform/backends/web/gl/gl_alert_painter.h"

#include <cmath>

#include "platform/backends/web/gl/gl_textures.h"

namespace lm {

namespace {
constexpr Rgba kTitle{0, 0, 0, 255}, kMessage{0x1a, 0x1a, 0x1a, 255}, kButton{0, 0x55, 0xc0, 255};
constexpr Rgba kHairline{200, 200, 204, 255};
}  // namespace

GlAlertPainter::~GlAlertPainter() { clearTexts(); }

void GlAlertPainter::clearTexts() {
  for (auto& [key, t] : texts_)
    if (t.texture) glDeleteTextures(1, &t.texture);
  texts_.clear();
}

const GlAlertPainter::Text& GlAlertPainter::text(const std::string& s, bool bold, int px) {
  auto key = std::make_tuple(s, bold, px);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  Text t;
  TextPicture pic = fonts_->render(s, bold, px);
  if (pic.width > 0 && pic.height > 0) {
    t.texture = GlTextures::upload(pic.rgba.data(), pic.width, pic.height);
    t.w = pic.width;
    t.h = pic.height;
  }
  return texts_.emplace(key, t).first->second;
}

void GlAlertPainter::drawText(GlBatch& batch, const std::string& s, bool bold, double sizeUnits, Rgba colour,
                              const Letterbox& lb, double centreX, double centreY) {
  const Text& t = text(s, bold, static_cast<int>(std::lround(sizeUnits * lb.scale)));
  if (!t.texture) return;
  Point c = lb.toPixels().apply({centreX, centreY});
  // Whole pixels keep the glyphs as crisp as they were rasterised.
  double x = std::lround(c.x - t.w / 2.0), y = std::lround(c.y - t.h / 2.0);
  batch.use(t.texture);
  batch.quad(Affine{}, {x, y, x + t.w, y + t.h}, {0, 0, 1, 1}, colour);
}

void GlAlertPainter::draw(GlBatch& batch, const AlertInfo& info, const AlertLayout& layout, const Letterbox& lb,
                          int outW, int outH, int focusedButton) {
  if (info.id != alertId_ || lb.scale != scale_) {
    if (!texts_.empty()) batch.forgetKept();  // the texts' textures go, and their names may come back
    clearTexts();
    alertId_ = info.id;
    scale_ = lb.scale;
  }
  batch.clip(std::nullopt);
  batch.use(0);
  batch.quad(Affine{}, {0, 0, static_cast<double>(outW), static_cast<double>(outH)}, {0, 0, 0, 0}, {0, 0, 0, 128});

  Affine px = lb.toPixels();
  batch.rounded(px.mapRect(layout.box), 12 * lb.scale, {242, 242, 242, 250});

  // Hairlines above the button row and between side-by-side buttons.
  double hair = std::max(1.0, std::round(lb.scale / 2));
  for (const Rect& b : layout.buttons) {
    Rect r = px.mapRect(b);
    batch.quad(Affine{}, {r.left, r.top, r.right, r.top + hair}, {0, 0, 0, 0}, kHairline);
    if (b.left > layout.box.left + 0.5) batch.quad(Affine{}, {r.left, r.top, r.left + hair, r.bottom}, {0, 0, 0, 0}, kHairline);
  }

  // Once the keyboard is used on this alert, the button that Enter would press is highlighted.
  if (focusedButton > 0) {
    auto f = static_cast<std::size_t>(focusedButton - 1);
    if (f < layout.buttons.size()) {
      Rect r = px.mapRect(layout.buttons[f]);
      double inset = 3 * lb.scale;
      batch.rounded({r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, 8 * lb.scale, {0, 122, 255, 40});
    }
  }

  double cx = layout.box.centre().x;
  drawText(batch, info.title, true, layout.titleSize, kTitle, lb, cx, layout.titleY);
  for (std::size_t i = 0; i < layout.messageLines.size(); ++i)
    drawText(batch, layout.messageLines[i], false, layout.messageSize, kMessage, lb, cx,
             layout.messageTop + layout.lineHeight * (static_cast<double>(i) + 0.5));
  for (std::size_t i = 0; i < layout.buttons.size() && i < info.buttons.size(); ++i) {
    Point c = layout.buttons[i].centre();
    drawText(batch, info.buttons[i], false, layout.buttonSize, kButton, lb, c.x, c.y);
  }
  batch.flush();
}

}  // namespace lm
