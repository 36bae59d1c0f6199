// AngelCode BMFont descriptors in their text form, parsed defensively (outside input).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The atlas image of each page, by page id; file is page 0's.
  std::vector<std::string> pageFiles;
  // The pen's extra move between two characters, in pixels, by (first, second).
  std::map<std::pair<int, int>, int> kernings;
  int kerning(int first, int second) const {
    auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
  }
};

// The part of a page's atlas the glyphs use, from its top left corner: the right and bottom edges
// of the furthest glyph boxes on it (0 x 0 for a page with no visible glyph).
struct AtlasArea { int width = 0, height = 0; };
AtlasArea usedAtlasArea(const BmFont& font, int page = 0);

// Returns nothing (and a reason in *error) for a descriptor that is not usable: missing info or
// common lines, numbers out of range, glyph boxes outside the atlas, glyphs on a page with no
// file, more rows than declared. What the common font tools write is taken: a byte-order mark,
// CRLF line ends, and a negative size (their "match character height").
std::optional<BmFont> parseBmFont(std::string_view text, std::string* error = nullptr);

}  // namespace lm
