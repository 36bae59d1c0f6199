// SDL_ttf's width of a line at 100 pixels, scaled to the size asked for.
#include "platform/backends/sdl/canvas/ttf_text_measurer.h"

#include <SDL_ttf.h>

namespace lm {

namespace {
constexpr int kReferencePx = 100;
}  // namespace

TtfTextMeasurer::TtfTextMeasurer() {
  ttfReady_ = TTF_Init() == 0;
  if (ttfReady_) font_ = TTF_OpenFont(kAlertRegularFace, kReferencePx);
}

TtfTextMeasurer::~TtfTextMeasurer() {
  if (font_) TTF_CloseFont(font_);
  if (ttfReady_) TTF_Quit();
}

double TtfTextMeasurer::width(const std::string& text, double size) const {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (!font_ || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0.55 * size * static_cast<double>(text.size());
  return w * size / kReferencePx;
}

}  // namespace lm
