// Alert dialog: rounded light panel over the dimmed output, bold title, message lines, button row.
#include "platform/backends/sdl/canvas/alert_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/backends/sdl/canvas/quads.h"
#include "platform/backends/sdl/canvas/ttf_text_measurer.h"
#include "platform/engine/log.h"

namespace lm {

namespace {
// Paints one alert per draw() call over what the renderer already holds: panel, hairlines, focus
// highlight, then text, each covering the one before. The layout's content units become output
// pixels through the letterbox, so text is rasterised at its final size and copied unscaled. Fonts
// stay cached for the painter's life, text textures only while the alert id and scale stay the
// same. Both caches also remember failures, so a font that will not open leaves its text undrawn
// without being retried every frame.
constexpr std::uint32_t kTitleColour = 0x000000ff, kMessageColour = 0x1a1a1aff, kButtonColour = 0x0055c0ff;

// Colours are packed as 0xRRGGBBAA and each cast keeps the low byte, so 0x0055c0ff gives red 0,
// green 0x55, blue 0xc0 and alpha 0xff.
SDL_Color colourOf(std::uint32_t rgba) {
  return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
          static_cast<Uint8>(rgba)};
}
}  // namespace

AlertPainter::AlertPainter() { ttfReady_ = TTF_Init() == 0; }

// The renderer that made the cached textures must still be alive here, and the fonts have to be
// closed before TTF_Quit.
AlertPainter::~AlertPainter() {
  clearTexts();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

void AlertPainter::clearTexts() {
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
}

TTF_Font* AlertPainter::font(bool bold, int px) {
  if (!ttfReady_ || px <= 0) return nullptr;
  auto key = std::make_pair(bold, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kAlertBoldFace : kAlertRegularFace, px);
  if (!f && !reportedFont_) {
    reportedFont_ = true;
    Log::warn("alert font unavailable: ", TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

// The returned reference points into the map: later insertions leave it valid, clearTexts() does
// not.
const AlertPainter::Text& AlertPainter::text(SDL_Renderer* renderer, const std::string& s, bool bold, int px,
                                             std::uint32_t rgba) {
  auto key = std::make_tuple(s, bold, px, rgba);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  Text t;
  if (TTF_Font* f = font(bold, px); f && !s.empty()) {
    if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), colourOf(rgba))) {
      t.texture = SDL_CreateTextureFromSurface(renderer, surf);
      t.w = surf->w;
      t.h = surf->h;
      SDL_FreeSurface(surf);
      if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return texts_.emplace(key, t).first->second;
}

void AlertPainter::drawText(SDL_Renderer* renderer, const std::string& s, bool bold, double sizeUnits,
                            std::uint32_t rgba, const Letterbox& lb, double centreX, double centreY) {
  // The font size is in output pixels: 17 units at scale 2 asks for a 34-pixel font.
  const Text& t = text(renderer, s, bold, static_cast<int>(std::lround(sizeUnits * lb.scale)), rgba);
  if (!t.texture) return;
  Point c = lb.toPixels().apply({centreX, centreY});
  // Whole pixels keep the glyphs as crisp as the font rendered them.
  SDL_Rect dst{static_cast<int>(std::lround(c.x - t.w / 2.0)), static_cast<int>(std::lround(c.y - t.h / 2.0)), t.w, t.h};
  SDL_RenderCopy(renderer, t.texture, nullptr, &dst);
}

void AlertPainter::draw(SDL_Renderer* renderer, const AlertInfo& info, const AlertLayout& layout,
                        const Letterbox& lb, int focusedButton) {
  // Dropping the textures here keeps strings of past alerts and sizes of past window scales from
  // piling up in the cache.
  if (info.id != alertId_ || lb.scale != scale_) {
    clearTexts();
    alertId_ = info.id;
    scale_ = lb.scale;
  }
  // The screen beneath is dimmed by the caller, the cheap way its renderer has. The panel is
  // opaque, so its body is a plain fill; only the corners are triangles.
  Affine px = lb.toPixels();
  fillRoundedOpaque(renderer, px.mapRect(layout.box), 12 * lb.scale, {242, 242, 242, 255});

  // Hairlines above the button row and between side-by-side buttons.
  int hair = static_cast<int>(std::max(1.0, std::round(lb.scale / 2)));
  std::vector<SDL_Rect> lines;
  for (const Rect& b : layout.buttons) {
    Rect r = px.mapRect(b);
    int l = static_cast<int>(std::lround(r.left)), t = static_cast<int>(std::lround(r.top));
    // The length is the difference of two rounded edges, not a rounded width, so the line ends on
    // the very pixel where a button sharing that edge begins.
    lines.push_back({l, t, static_cast<int>(std::lround(r.right)) - l, hair});
    // A button that starts at the panel's left edge has no neighbour to its left and gets no
    // vertical line; the half unit absorbs small differences in the layout's arithmetic.
    if (b.left > layout.box.left + 0.5) lines.push_back({l, t, hair, static_cast<int>(std::lround(r.bottom)) - t});
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 200, 200, 204, 255);
  SDL_RenderFillRects(renderer, lines.data(), static_cast<int>(lines.size()));
  // The highlight below has alpha 40 and no texture, so it takes the renderer's blend mode and
  // would come out solid without this.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  // Once the keyboard is used on this alert, the button that Enter would press is highlighted.
  if (focusedButton > 0) {
    // focusedButton counts from 1, with 0 for no focus; a number past the last button draws no
    // highlight.
    std::size_t f = static_cast<std::size_t>(focusedButton - 1);
    if (f < layout.buttons.size()) {
      QuadBatch focus;
      Rect r = px.mapRect(layout.buttons[f]);
      double inset = 3 * lb.scale;
      focus.addRounded({r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, 8 * lb.scale,
                       {0, 122, 255, 40});
      focus.draw(renderer, nullptr);
    }
  }

  double cx = layout.box.centre().x;
  drawText(renderer, info.title, true, layout.titleSize, kTitleColour, lb, cx, layout.titleY);
  for (std::size_t i = 0; i < layout.messageLines.size(); ++i)
    drawText(renderer, layout.messageLines[i], false, layout.messageSize, kMessageColour, lb, cx,
             layout.messageTop + layout.lineHeight * (static_cast<double>(i) + 0.5));
  for (std::size_t i = 0; i < layout.buttons.size() && i < info.buttons.size(); ++i) {
    Point c = layout.buttons[i].centre();
    drawText(renderer, info.buttons[i], false, layout.buttonSize, kButtonColour, lb, c.x, c.y);
  }
}

}  // namespace lm
