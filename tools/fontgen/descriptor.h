// One glyph descriptor in the BMFont text form the game reads.
#pragma once
#include <string>
#include <vector>

namespace fontgen {

struct GlyphRow {
  int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct Header {
  std::string face, file;
  int size = 0;
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
};

// Rows must already be in ascending id order.
std::string descriptorText(const Header& h, const std::vector<GlyphRow>& rows);

}  // namespace fontgen
