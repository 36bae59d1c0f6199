// Alert text measured with SDL_ttf in the system's DejaVu Sans, the face a window's and a
// screenshot's alerts are drawn in. It needs no video, window or renderer (SDL_ttf is FreeType
// underneath), and it measures on a fixed reference size, so a layout does not depend on the
// output's size.
#pragma once
#include <string>

#include "platform/draw/text_measurer.h"

typedef struct _TTF_Font TTF_Font;

namespace lm {

// The faces the alerts are drawn in.
inline constexpr const char* kAlertRegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kAlertBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TtfTextMeasurer final : public TextMeasurer {
 public:
  TtfTextMeasurer();
  ~TtfTextMeasurer() override;
  TtfTextMeasurer(const TtfTextMeasurer&) = delete;
  TtfTextMeasurer& operator=(const TtfTextMeasurer&) = delete;
  // Without the face, an estimate: 0.55 of the size for every byte.
  double width(const std::string& text, double size) const override;

 private:
  bool ttfReady_ = false;
  TTF_Font* font_ = nullptr;
};

}  // namespace lm
