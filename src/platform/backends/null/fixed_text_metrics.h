// Text measured without a font: every character (code point) is 0.55 of the text's size wide, the
// estimate the alerts fall back on with no measurer at all. In-process runs (the scene tests, the
// monkey) lay their alerts out with it, so they need no font and no SDL.
#pragma once
#include <algorithm>
#include <string>

#include "platform/draw/text_measurer.h"

namespace lm {

class FixedTextMetrics final : public TextMeasurer {
 public:
  static constexpr double kWidthPerCharacter = 0.55;  // of the size
  double width(const std::string& text, double size) const override {
    // UTF-8 continuation bytes start no character of their own.
    auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return kWidthPerCharacter * size * static_cast<double>(characters);
  }
};

}  // namespace lm
