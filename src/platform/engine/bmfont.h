// AngelCode BMFont descriptors in their text form, parsed defensively (outside input).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

struct BmGlyph {
  int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0, chnl = 0;
  std::string letter;  // the character as text; "space" for 32
};

struct BmFont {
  // info
  std::string face, file;
  int size = 0, bold = 0, italic = 0, unicode = 0, stretchH = 100, smooth = 1, aa = 1;
  std::string charset;
  int padding[4] = {0, 0, 0, 0};
  int spacing = 0;
  int charsCount = 0, kerningsCount = 0;
  // common
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 1, packed = 0;
  std::map<int, BmGlyph> glyphs;  // by id
};

// The part of the atlas the glyphs use, from its top left corner: the right and bottom edges of
// the furthest glyph boxes (0 x 0 for a font with no visible glyph).
struct AtlasArea { int width = 0, height = 0; };
AtlasArea usedAtlasArea(const BmFont& font);

// Returns nothing (and a reason in *error) for a descriptor that is not usable: missing info or
// common lines, numbers out of range, glyph boxes outside the atlas, more rows than declared.
std::optional<BmFont> parseBmFont(std::string_view text, std::string* error = nullptr);

}  // namespace lm
