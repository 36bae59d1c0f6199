// Tests of the BMFont text parser: the fields it reads, odd but valid input, and what it refuses.
#include "platform/engine/text/bmfont.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

// Hands descriptor texts to parseBmFont and checks the font that comes back or, for bad input,
// that there is none and that the error text is filled in. Good texts are written out in the
// tests, some on top of kHeader; bad ones are rows of a table that BmFontRefuses runs one test at
// a time. Two tests go on from the parsed font to usedAtlasArea, one of them also to kerning
// lookups.
const std::string kHeader =
    "info face=\"Mongolian Baiti\" file=\"A.png\" size=40 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 "
    "smooth=1 aa=1 padding=10,10,10,10 spacing=2 charsCount=214 kerningsCounts=0\n"
    "common lineHeight=51 base=34 scaleW=1024 scaleH=1024 pages=1 packed=0\n";

TEST(BmFontParse, ReadsHeaderAndGlyphRows) {
  // kHeader declares 214 glyphs and only two rows follow, so fewer rows than declared must be
  // accepted. More than declared is refused, as the cases further down show.
  std::string text = kHeader +
                     "chars count=2\n"
                     "char id=32 x=37 y=300 width=0 height=0 xoffset=0 yoffset=42 xadvance=10 page=0 chnl=0 letter=\"space\"\n"
                     "char id=37 x=818 y=55 width=43 height=41 xoffset=1 yoffset=23 xadvance=33 page=0 chnl=0 letter=\"%\"\n"
                     "kernings count=0\n";
  std::string error;
  auto font = parseBmFont(text, &error);
  // An ASSERT, because the lines after it dereference the font and the test has to stop here when
  // there is none.
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->face, "Mongolian Baiti");
  EXPECT_EQ(font->file, "A.png");
  EXPECT_EQ(font->size, 40);
  EXPECT_EQ(font->charset, "");
  EXPECT_EQ(font->padding[0], 10);
  EXPECT_EQ(font->padding[3], 10);
  EXPECT_EQ(font->spacing, 2);
  EXPECT_EQ(font->lineHeight, 51);
  EXPECT_EQ(font->base, 34);
  EXPECT_EQ(font->scaleW, 1024);
  EXPECT_EQ(font->scaleH, 1024);
  EXPECT_EQ(font->kerningsCount, 0);
  ASSERT_EQ(font->glyphs.size(), 2u);
  const BmGlyph& g = font->glyphs.at(37);
  EXPECT_EQ(g.x, 818);
  EXPECT_EQ(g.y, 55);
  EXPECT_EQ(g.width, 43);
  EXPECT_EQ(g.height, 41);
  EXPECT_EQ(g.xoffset, 1);
  EXPECT_EQ(g.yoffset, 23);
  EXPECT_EQ(g.xadvance, 33);
  EXPECT_EQ(g.letter, "%");
  EXPECT_EQ(font->glyphs.at(32).letter, "space");
}

TEST(BmFontParse, QuoteLettersAndOddSpacing) {
  // The double quote's own row, a letter that is a quote followed by text, CRLF endings, tabs,
  // unknown keys and lines, and an atlas named only by the page line.
  std::string text =
      "info face=\"Some Face\" size=40 outline=0 padding=0,0,0,0 spacing=1,1\r\n"
      "common lineHeight=51\tbase=34 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=0\r\n"
      "page id=0 file=\"atlas.png\"\r\n"
      "\r\n"
      "chars count=3\r\n"
      "char id=34 x=0 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 letter=\"\"\"\r\n"
      "char id=39 x=6 y=0 width=5 height=5 xoffset=-1 yoffset=0 xadvance=6 letter=\"'\" extra=7\r\n"
      "char id=233 x=12 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=6 letter=\"\xC3\xA9\"\r\n"
      "kerning first=34 second=39 amount=-1\r\n";
  std::string error;
  auto font = parseBmFont(text, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->face, "Some Face");
  EXPECT_EQ(font->file, "atlas.png");
  // The text gives two numbers, "1,1", where kHeader gives one. Both are 1, so this does not tell
  // which is kept.
  EXPECT_EQ(font->spacing, 1);
  EXPECT_EQ(font->scaleH, 64);
  // The row ends in three quotes. A value that stopped at the first quote after the opening one
  // would come out empty here.
  EXPECT_EQ(font->glyphs.at(34).letter, "\"");
  // Here another field follows the letter, so the value cannot simply run to the last character of
  // the line either.
  EXPECT_EQ(font->glyphs.at(39).letter, "'");
  EXPECT_EQ(font->glyphs.at(39).xoffset, -1);
  EXPECT_EQ(font->glyphs.at(233).letter, "\xC3\xA9");
}

TEST(BmFontParse, InfoFileWinsOverPageFile) {
  auto font = parseBmFont(kHeader + "page id=0 file=\"other.png\"\n");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->file, "A.png");
}

// What the common font tools write: a byte-order mark, CRLF line ends, a negative size (sized to
// the character height), kerning pairs, and glyphs spread over two pages.
TEST(BmFontParse, TakesWhatTheCommonToolsWrite) {
  // The info line has no file field, so the atlas name has to come from the page lines. The escape
  // \xBF may touch "info" only because i is not a hex digit; a letter from a to f there would be
  // read as part of the escape.
  const std::string text =
      "\xEF\xBB\xBFinfo face=\"Tool Font\" size=-32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
      "aa=1 padding=0,0,0,0 spacing=1,1 outline=0\r\n"
      "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=2 packed=0 alphaChnl=0 redChnl=4\r\n"
      "page id=0 file=\"tool_0.png\"\r\n"
      "page id=1 file=\"tool_1.png\"\r\n"
      "chars count=2\r\n"
      "char id=65   x=0     y=0     width=10    height=12    xoffset=0     yoffset=2     xadvance=11    page=0  chnl=15\r\n"
      "char id=86   x=20    y=0     width=10    height=12    xoffset=0     yoffset=2     xadvance=11    page=1  chnl=15\r\n"
      "kernings count=2\r\n"
      "kerning first=65  second=86  amount=-2\r\n"
      "kerning first=86  second=65  amount=-1\r\n";
  std::string error;
  auto font = parseBmFont(text, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->face, "Tool Font");  // the mark is not part of the first tag
  EXPECT_EQ(font->size, -32);
  EXPECT_EQ(font->file, "tool_0.png");
  EXPECT_EQ(font->pageFiles, (std::vector<std::string>{"tool_0.png", "tool_1.png"}));
  EXPECT_EQ(font->glyphs.at(86).page, 1);
  EXPECT_EQ(font->glyphs.at(86).chnl, 15);
  // Pairs are ordered: A is 65 and V is 86, so the row 65, 86 answers only for A before V, and V
  // before A has its own amount. A pair with no row gives 0.
  EXPECT_EQ(font->kerning('A', 'V'), -2);
  EXPECT_EQ(font->kerning('V', 'A'), -1);
  EXPECT_EQ(font->kerning('A', 'A'), 0);
  // Only the A is on page 0, and its box ends at 0 + 10. The V starts at x=20 on page 1 and must
  // not widen this page.
  EXPECT_EQ(usedAtlasArea(*font, 0).width, 10);
  EXPECT_EQ(usedAtlasArea(*font, 1).width, 30);
}

// The name becomes the end of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct BadCase {
  const char* name;
  std::string text;
};

class BmFontRefuses : public ::testing::TestWithParam<BadCase> {};

// Checks that some reason is given, not which one. A text with a second, unintended fault would
// still pass, so each case should be wrong in one way only.
TEST_P(BmFontRefuses, WithAReason) {
  std::string error;
  EXPECT_FALSE(parseBmFont(GetParam().text, &error));
  EXPECT_FALSE(error.empty());
}

// The atlas is 64 by 64, which keeps the numbers in the edge cases small.
const std::string kCommon = "common lineHeight=51 base=34 scaleW=64 scaleH=64 pages=1 packed=0\n";
const std::string kInfo = "info face=\"F\" file=\"F.png\" size=40\n";
std::string row(const std::string& fields) { return "char id=33 " + fields + "\n"; }

// Several cases sit just past a limit. A box at x=60 with width 5 ends at 65, one more than the
// atlas's 64. 1114112 is 0x110000, one past the last code point, U+10FFFF. In
// GlyphHugeBoxWrapsRound, x plus width would come to -2 in wrapping 32-bit arithmetic, which a
// plain comparison with 64 would let through. The last case has one row against a charsCount of 0,
// so the info line's count is a limit as well as the chars line's.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmFontRefuses,
    ::testing::Values(
        BadCase{"Empty", ""},
        BadCase{"NoInfo", kCommon},
        BadCase{"NoCommon", kInfo},
        BadCase{"SizeNotANumber", "info size=forty\n" + kCommon},
        BadCase{"NumberWithTrailingText", "info size=40px\n" + kCommon},
        BadCase{"NumberTooLarge", kInfo + "common lineHeight=99999999999 scaleW=64 scaleH=64\n"},
        BadCase{"NegativeLineHeight", kInfo + "common lineHeight=-5 scaleW=64 scaleH=64\n"},
        BadCase{"NegativeAtlasWidth", kInfo + "common lineHeight=51 scaleW=-64 scaleH=64\n"},
        BadCase{"PaddingShort", "info padding=1,2,3\n" + kCommon},
        BadCase{"GlyphWidthNegative", kInfo + kCommon + row("x=0 y=0 width=-3 height=5 xadvance=5")},
        BadCase{"GlyphPastRightEdge", kInfo + kCommon + row("x=60 y=0 width=5 height=5 xadvance=5")},
        BadCase{"GlyphPastBottomEdge", kInfo + kCommon + row("x=0 y=60 width=5 height=5 xadvance=5")},
        BadCase{"GlyphNegativeCorner", kInfo + kCommon + row("x=-1 y=0 width=5 height=5 xadvance=5")},
        BadCase{"GlyphHugeBoxWrapsRound", kInfo + kCommon + row("x=2147483647 y=0 width=2147483647 height=5")},
        BadCase{"GlyphWithoutId", kInfo + kCommon + "char x=0 y=0 width=5 height=5\n"},
        BadCase{"GlyphIdNotANumber", kInfo + kCommon + "char id=x y=0 width=5 height=5\n"},
        BadCase{"GlyphIdBeyondUnicode", kInfo + kCommon + "char id=1114112 x=0 y=0\n"},
        BadCase{"MoreRowsThanDeclared", kInfo + kCommon + "chars count=1\n" + row("x=0 y=0 width=5 height=5") +
                                            "char id=34 x=0 y=0 width=5 height=5\n"},
        BadCase{"GlyphOnAPageWithNoFile", kInfo + kCommon + row("x=0 y=0 width=5 height=5 page=1")},
        BadCase{"PageIdOutOfRange", kInfo + kCommon + "page id=100000 file=\"x.png\"\n"},
        BadCase{"KerningAmountNotANumber", kInfo + kCommon + "kerning first=65 second=86 amount=lots\n"},
        BadCase{"KerningBeyondUnicode", kInfo + kCommon + "kerning first=1114112 second=86 amount=-1\n"},
        BadCase{"MoreRowsThanInfoDeclares", "info file=\"F.png\" charsCount=0\n" + kCommon +
                                                row("x=0 y=0 width=5 height=5")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmFontUsedArea, ReachesTheFurthestGlyphEdgesAndIgnoresEmptyGlyphs) {
  // Width and height come from different glyphs: the A reaches 400 + 43 across but only 51 down,
  // the B 300 + 45 down but only 22 across. The space stands at 1000, 1000, still inside the 1024
  // atlas, so the row itself is valid.
  std::string text = kHeader +
                     "chars count=3\n"
                     "char id=32 x=1000 y=1000 width=0 height=0 xoffset=0 yoffset=42 xadvance=10 page=0 chnl=0\n"
                     "char id=65 x=400 y=10 width=43 height=41 xoffset=1 yoffset=23 xadvance=33 page=0 chnl=0\n"
                     "char id=66 x=2 y=300 width=20 height=45 xoffset=1 yoffset=23 xadvance=33 page=0 chnl=0\n"
                     "kernings count=0\n";
  auto font = parseBmFont(text);
  ASSERT_TRUE(font);
  AtlasArea used = usedAtlasArea(*font);
  EXPECT_EQ(used.width, 443);   // the A's right edge; the space's box far out has no pixels
  EXPECT_EQ(used.height, 345);  // the B's bottom edge
}

}  // namespace
}  // namespace lm
