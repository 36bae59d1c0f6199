// Registration of the game's charsets: each a glyph descriptor at a scale.
#include "game/ui/charsets.h"

#include "platform/engine/text/bitmap_text.h"

namespace lm {

// Walks a fixed table and, for each row, registers the charset, asks whether its atlas is there,
// and then scales it. The first failure ends the walk with a message naming the descriptor, and
// the rows before it stay registered. An empty result means the whole table went in.
std::optional<std::string> registerGameCharsets(Charsets& charsets) {
  struct Row {
    const char* name;
    const char* descriptor;
    double scale;
  };
  static const Row table[] = {
      {charset::FontWhite, "MongolianBaitiWhiteLarge", 0.17},
      {charset::CubanoGreySmall, "MongolianBaiti", 0.4},
      {charset::CubanoWhite20, "MongolianBaitiWhiteLarge", 0.2},
      {charset::CubanoWhiteMedium, "MongolianBaitiWhiteLarge", 0.25},
      {charset::CubanoWhiteLevel, "MongolianBaitiWhiteLarge", 0.17},
      {charset::CubanoWhiteMid, "MongolianBaitiWhite", 0.56},
      {charset::CubanoWhiteSmall, "MongolianBaitiWhite", 0.36},
      {charset::CubanoWhite60, "MongolianBaitiWhite", 0.6},
      {charset::CubanoWhite40, "MongolianBaitiWhite", 0.4},
      {charset::CubanoWhite15, "MongolianBaitiWhiteLarge", 0.15},
  };
  for (const Row& r : table) {
    std::string why;
    if (!charsets.registerCharset(r.name, r.descriptor, &why))
      return "The font " + std::string(r.descriptor) + " cannot be loaded: " + why;
    // Registering can succeed while the atlas is absent, so this is asked separately and stops
    // start-up in the same way.
    if (std::optional<std::string> missing = charsets.missingAtlas(r.name))
      return "The font " + std::string(r.descriptor) + " cannot be loaded: " + *missing;
    charsets.scaleCharset(r.name, r.scale);
  }
  return std::nullopt;
}

}  // namespace lm
