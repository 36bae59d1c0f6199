// The four shipped glyph descriptors and atlases: they parse, carry the agreed header and fixed
// rows, pair up grey with white, keep their boxes apart, and cover every letter the puzzles use.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/text/bmfont.h"
#include "platform/engine/text/utf8.h"
#include "tests/support/files.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Reads the shipped descriptors from the source tree with parseBmFont and compares them with
// values written down here, with their atlas images, with each other and with the text of the
// level files. Each ShippedFont test runs once for each entry of kShipped and loads its fonts
// afresh through load, so no test depends on another or on their order. A deliberate change to a
// font's layout has to be matched in the tables below.
struct Row {
  int id, x, y, width, height, xoffset, yoffset, xadvance;
};

// The stem gives the .fnt name, the expected .png name and the end of the test's name, so it can
// hold only letters, digits and underscores. The atlas is square: one number serves for width and
// height.
struct Shipped {
  const char* stem;
  const char* partner;  // the descriptor of the other colour at the same size
  int size, lineHeight, base, atlas;
  std::array<Row, 5> telling;
};

// Numbers follow the order of Row's fields: glyph 33 is at 822, 146, is 17 by 40, is offset by 4,
// 23 and advances 13. The space has an empty box but still advances 10. One table serves both
// colours of a size.
constexpr std::array<Row, 5> kSmallRows = {{{32, 37, 300, 0, 0, 0, 42, 10},
                                            {33, 822, 146, 17, 40, 4, 23, 13},
                                            {37, 818, 55, 43, 41, 1, 23, 33},
                                            {40, 160, 2, 23, 49, 2, 27, 13},
                                            {45, 911, 270, 23, 15, 2, 27, 13}}};
constexpr std::array<Row, 5> kLargeRows = {{{32, 833, 1152, 0, 0, 0, 136, 40},
                                            {33, 688, 599, 30, 123, 18, 76, 53},
                                            {37, 1645, 324, 134, 125, 6, 77, 133},
                                            {40, 463, 2, 56, 158, 7, 91, 53},
                                            {45, 298, 1152, 53, 24, 6, 94, 53}}};

const Shipped kShipped[] = {
    {"MongolianBaiti", "MongolianBaitiWhite", 40, 51, 34, 1024, kSmallRows},
    {"MongolianBaitiWhite", "MongolianBaiti", 40, 51, 34, 1024, kSmallRows},
    {"MongolianBaitiLarge", "MongolianBaitiWhiteLarge", 160, 171, 135, 2048, kLargeRows},
    {"MongolianBaitiWhiteLarge", "MongolianBaitiLarge", 160, 171, 135, 2048, kLargeRows},
};

// A failed parse is recorded and an empty font returned, since ASSERT cannot be used in a function
// that returns a value. The test goes on but is already marked as failed, even where an empty font
// leaves it nothing to compare.
BmFont load(const std::string& stem) {
  std::string error;
  auto font = parseBmFont(readFile(fs::path(LM_SOURCE_DIR) / "fonts" / (stem + ".fnt")), &error);
  if (!font) ADD_FAILURE() << stem << ": " << error;
  return font ? *font : BmFont{};
}

// Width and height from a PNG's IHDR chunk; {0, 0} for anything that is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
  std::string b = readFile(p);
  // A PNG opens with an 8-byte signature, then the chunk's 4-byte length and 4-byte type, so width
  // is at 16 and height at 20, and 24 bytes are needed. The length is tested first so that compare
  // and be stay within the string.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  // Big-endian: 00 00 04 00 gives 4 << 8 = 1024. Without the unsigned casts, a byte of 0x80 or
  // more could be negative and set all the higher bits.
  auto be = [&](std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Writes one to three bytes, so cp must be below 0x10000. For 0xE9 the lead byte is 0xC0 | 3 =
// 0xC3 and the second 0x80 | 0x29 = 0xA9.
std::string utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

class ShippedFont : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedFont, HeaderHasTheAgreedValues) {
  const Shipped& s = GetParam();
  BmFont f = load(s.stem);
  EXPECT_EQ(f.face, "DejaVu Sans Bold");
  EXPECT_EQ(f.file, std::string(s.stem) + ".png");
  EXPECT_EQ(f.size, s.size);
  EXPECT_EQ(f.bold, 0);
  EXPECT_EQ(f.italic, 0);
  EXPECT_EQ(f.charset, "");
  EXPECT_EQ(f.unicode, 0);
  EXPECT_EQ(f.stretchH, 100);
  EXPECT_EQ(f.smooth, 1);
  EXPECT_EQ(f.aa, 1);
  for (int p : f.padding) EXPECT_EQ(p, 10);
  EXPECT_EQ(f.spacing, 2);
  EXPECT_EQ(f.charsCount, 214);
  EXPECT_EQ(f.kerningsCount, 0);
  EXPECT_EQ(f.lineHeight, s.lineHeight);
  EXPECT_EQ(f.base, s.base);
  EXPECT_EQ(f.scaleW, s.atlas);
  EXPECT_EQ(f.scaleH, s.atlas);
  EXPECT_EQ(f.pages, 1);
  EXPECT_EQ(f.packed, 0);
  // scaleW and scaleH are only what the descriptor says; this holds the image itself to the same
  // size. A file that is not a PNG gives 0, 0 and fails.
  EXPECT_EQ(pngSize(fs::path(LM_SOURCE_DIR) / "fonts" / f.file), std::make_pair(s.atlas, s.atlas));
}

TEST_P(ShippedFont, FixedRowsAreExact) {
  const Shipped& s = GetParam();
  BmFont f = load(s.stem);
  for (const Row& r : s.telling) {
    SCOPED_TRACE("id " + std::to_string(r.id));
    ASSERT_TRUE(f.glyphs.count(r.id));
    const BmGlyph& g = f.glyphs.at(r.id);
    EXPECT_EQ(g.x, r.x);
    EXPECT_EQ(g.y, r.y);
    EXPECT_EQ(g.width, r.width);
    EXPECT_EQ(g.height, r.height);
    EXPECT_EQ(g.xoffset, r.xoffset);
    EXPECT_EQ(g.yoffset, r.yoffset);
    EXPECT_EQ(g.xadvance, r.xadvance);
  }
}

TEST_P(ShippedFont, RowsAreTheGlyphSetWithTheirLetters) {
  BmFont f = load(GetParam().stem);
  ASSERT_EQ(f.glyphs.size(), 214u);
  EXPECT_EQ(f.glyphs.begin()->first, 32);
  // The two ranges make 95 + 95 = 190 of the 214 glyphs. The other 24 are not listed by id, only
  // counted and checked for a letter that matches their id.
  for (int c = 32; c <= 126; ++c) EXPECT_TRUE(f.glyphs.count(c)) << c;
  for (int c = 161; c <= 255; ++c) EXPECT_TRUE(f.glyphs.count(c)) << c;
  for (const auto& [id, g] : f.glyphs) {
    EXPECT_EQ(g.letter, id == 32 ? "space" : utf8(static_cast<char32_t>(id))) << id;
    EXPECT_EQ(g.page, 0);
  }
}

TEST_P(ShippedFont, BoxesDoNotOverlap) {
  BmFont f = load(GetParam().stem);
  std::vector<const BmGlyph*> boxes;
  for (const auto& [id, g] : f.glyphs)
    if (g.width > 0 && g.height > 0) boxes.push_back(&g);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const BmGlyph &a = *boxes[i], &b = *boxes[j];
      // Right and bottom edges are exclusive, so boxes that touch are apart: one at x=2 with width
      // 20 fills columns 2 to 21, and the next may start at 22.
      bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << a.id << " and " << b.id;
    }
}

TEST_P(ShippedFont, GreyAndWhiteShareEveryRow) {
  BmFont a = load(GetParam().stem), b = load(GetParam().partner);
  EXPECT_EQ(a.lineHeight, b.lineHeight);
  EXPECT_EQ(a.base, b.base);
  // With equal counts, finding each id of a in b is enough to show that both have the same set of
  // ids.
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (const auto& [id, g] : a.glyphs) {
    ASSERT_TRUE(b.glyphs.count(id)) << id;
    const BmGlyph& h = b.glyphs.at(id);
    EXPECT_TRUE(g.x == h.x && g.y == h.y && g.width == h.width && g.height == h.height &&
                g.xoffset == h.xoffset && g.yoffset == h.yoffset && g.xadvance == h.xadvance)
        << id;
  }
}

TEST_P(ShippedFont, CoversEveryPuzzleCharacterInBothCases) {
  BmFont f = load(GetParam().stem);
  for (const auto& entry : fs::directory_iterator(fs::path(LM_SOURCE_DIR) / "levels")) {
    if (entry.path().extension() != ".tsv") continue;
    for (char32_t c : decodeUtf8(readFile(entry.path()))) {
      if (c == U'\t' || c == U'\n' || c == U'\r') continue;
      // The plus turns the character into a plain integer, so the message shows its code in hex.
      EXPECT_TRUE(f.glyphs.count(static_cast<int>(c))) << entry.path().filename() << " U+" << std::hex << +c;
      // Tiles show letters in upper case.
      char32_t upper = c;
      if (c >= U'a' && c <= U'z') upper = c - 0x20;
      // Capitals in this range lie 0x20 lower: 0xE9 becomes 0xC9. 0xF7 is the division sign, and
      // 0x20 below it is the multiplication sign, not a capital. 0xFF is left out because its
      // capital is U+0178. Anything else is looked up unchanged.
      if (c >= 0xE0 && c <= 0xFE && c != 0xF7) upper = c - 0x20;
      EXPECT_TRUE(f.glyphs.count(static_cast<int>(upper))) << entry.path().filename() << " U+" << std::hex << +upper;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedFont, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<Shipped>& i) { return std::string(i.param.stem); });

}  // namespace
}  // namespace lm
