// Tests of charsets and bitmap-text layout, on a descriptor with the large font's real header and
// five of its rows (space, "!", "%", "(", "-"), registered as CubanoWhite20 (scale 0.2).
#include "platform/engine/text/bitmap_text.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Metrics of the fixture at 0.2: advance of space 8, of "!" "(" "-" 10.6, of "%" 26.6; line 34.2.
constexpr double kSpace = 8, kBang = 10.6, kPercent = 26.6, kLine = 34.2;

class BitmapText : public ::testing::Test {
 protected:
  void SetUp() override {
    charsets.dataRoot = LM_SOURCE_DIR "/tests/unit/platform";
    charsets.fontDir = "fixtures";
    ASSERT_TRUE(charsets.registerCharset("CubanoWhite20", "MongolianBaitiWhiteLarge"));
    charsets.scaleCharset("CubanoWhite20", 0.2);
  }
  std::shared_ptr<TextObject> text(const std::string& s, TextOptions o = topLeft()) {
    o.text = s;
    return newText(charsets, &root, "CubanoWhite20", o);
  }
  static TextOptions topLeft() {
    TextOptions o;
    o.originX = HAlign::Left;
    o.originY = VAlign::Top;
    return o;
  }
  Charsets charsets;
  Group root;
};

TEST_F(BitmapText, CharsetsShareDescriptorsAndKeepTheirOrder) {
  ASSERT_TRUE(charsets.registerCharset("FontWhite", "MongolianBaitiWhiteLarge"));
  charsets.scaleCharset("FontWhite", 0.17);
  const Charset* a = charsets.find("CubanoWhite20");
  const Charset* b = charsets.find("FontWhite");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->font, b->font);
  EXPECT_EQ(a->atlasPath, "fixtures/MongolianBaitiWhiteLarge.png");
  EXPECT_DOUBLE_EQ(a->scale, 0.2);
  EXPECT_DOUBLE_EQ(b->scale, 0.17);
  charsets.scaleCharset("FontWhite", 0.5);
  EXPECT_DOUBLE_EQ(b->scale, 0.085);
  EXPECT_EQ(charsets.names(), (std::vector<std::string>{"CubanoWhite20", "FontWhite"}));
}

TEST_F(BitmapText, UnusableDescriptorsAreRefused) {
  EXPECT_FALSE(charsets.registerCharset("Missing", "NoSuchDescriptor"));
  EXPECT_FALSE(charsets.registerCharset("Broken", "GlyphOutsideAtlas"));
  EXPECT_EQ(charsets.find("Missing"), nullptr);
  EXPECT_EQ(charsets.find("Broken"), nullptr);
  EXPECT_EQ(newText(charsets, &root, "Missing", {}), nullptr);
  EXPECT_EQ(root.numChildren(), 0u);
}

TEST_F(BitmapText, GlyphBoxesAndSpaceAdvance) {
  auto t = text("! !");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->parent(), &root);
  ASSERT_EQ(t->glyphs().size(), 2u);  // the space has no box to draw
  const auto& g = t->glyphs()[0];
  EXPECT_EQ(g.sx, 688);
  EXPECT_EQ(g.sy, 599);
  EXPECT_EQ(g.sw, 30);
  EXPECT_EQ(g.sh, 123);
  EXPECT_DOUBLE_EQ(g.dst.left, 18 * 0.2);
  EXPECT_DOUBLE_EQ(g.dst.top, 76 * 0.2);
  EXPECT_DOUBLE_EQ(g.dst.width(), 30 * 0.2);
  EXPECT_DOUBLE_EQ(g.dst.height(), 123 * 0.2);
  EXPECT_DOUBLE_EQ(t->glyphs()[1].dst.left, kBang + kSpace + 18 * 0.2);
  EXPECT_DOUBLE_EQ(t->blockWidth(), kBang + kSpace + kBang);
  EXPECT_DOUBLE_EQ(t->blockHeight(), kLine);
  EXPECT_EQ(t->lineCount(), 1u);
}

TEST_F(BitmapText, CharSpacingSitsBetweenGlyphsOnly) {
  TextOptions o = topLeft();
  o.charSpacing = 3;
  auto t = text("!!", o);
  EXPECT_DOUBLE_EQ(t->glyphs()[1].dst.left, kBang + 3 + 18 * 0.2);
  EXPECT_DOUBLE_EQ(t->blockWidth(), kBang + 3 + kBang);
}

TEST_F(BitmapText, BarsBreakLines) {
  struct Case {
    const char* text;
    double lineSpacing;
    std::size_t lines;
    double lastGlyphTop, height;
  } cases[] = {
      {"!|!", 0, 2, kLine + 15.2, 2 * kLine},
      {"!||!", 0, 3, 2 * kLine + 15.2, 3 * kLine},
      {"!||!", 5, 3, 2 * (kLine + 5) + 15.2, 3 * kLine + 2 * 5},
      {"!|", 0, 2, 15.2, 2 * kLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " spacing " + std::to_string(c.lineSpacing));
    TextOptions o = topLeft();
    o.lineSpacing = c.lineSpacing;
    auto t = text(c.text, o);
    EXPECT_EQ(t->lineCount(), c.lines);
    EXPECT_NEAR(t->glyphs().back().dst.top, c.lastGlyphTop, 1e-9);
    EXPECT_NEAR(t->blockHeight(), c.height, 1e-9);
    EXPECT_DOUBLE_EQ(t->glyphs().back().dst.left, 18 * 0.2);  // every line starts at the pen's start
  }
}

TEST_F(BitmapText, WrapsAtSpacesToFit) {
  TextOptions o = topLeft();
  o.wrapWidth = 230;
  auto t = text("%%%% %%%% %%%%", o);  // two words are 220.8 wide, three 335.2
  EXPECT_EQ(t->lineCount(), 2u);
  EXPECT_NEAR(t->blockWidth(), 8 * kPercent + kSpace, 1e-9);
  EXPECT_NEAR(t->glyphs()[8].dst.top, kLine + 77 * 0.2, 1e-9);
  EXPECT_NEAR(t->glyphs()[8].dst.left, 6 * 0.2, 1e-9);  // the space at the break is dropped

  t->setText("! %%%%%%%%%% !");  // a word wider than the limit keeps a line of its own
  EXPECT_EQ(t->lineCount(), 3u);
  EXPECT_NEAR(t->blockWidth(), 10 * kPercent, 1e-9);

  t->setText("%%%%|%%%% %%%% %%%%");  // bars still break, and each paragraph wraps by itself
  EXPECT_EQ(t->lineCount(), 3u);
}

TEST_F(BitmapText, OriginsPlaceTheBlock) {
  struct Case {
    HAlign ox;
    VAlign oy;
    double left, top;
  } cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0},
      {HAlign::Centre, VAlign::Centre, -kPercent / 2, -kLine / 2},
      {HAlign::Right, VAlign::Top, -kPercent, 0},
      {HAlign::Right, VAlign::Centre, -kPercent, -kLine / 2},
  };
  for (const Case& c : cases) {
    TextOptions o;
    o.x = 100;
    o.y = 50;
    o.originX = c.ox;
    o.originY = c.oy;
    auto t = text("%", o);
    Rect b = t->localBounds();
    EXPECT_DOUBLE_EQ(t->x, 100);
    EXPECT_DOUBLE_EQ(t->y, 50);
    EXPECT_NEAR(b.left, c.left, 1e-9);
    EXPECT_NEAR(b.top, c.top, 1e-9);
    EXPECT_NEAR(b.width(), kPercent, 1e-9);
    EXPECT_NEAR(b.height(), kLine, 1e-9);
    EXPECT_NEAR(t->glyphs()[0].dst.left, c.left + 6 * 0.2, 1e-9);
  }
}

TEST_F(BitmapText, AlignPlacesEachLineWithinTheBlock) {
  struct Case {
    HAlign align;
    double shortLineStart;
  } cases[] = {
      {HAlign::Left, 0},
      {HAlign::Centre, (kPercent - kBang) / 2},
      {HAlign::Right, kPercent - kBang},
  };
  for (const Case& c : cases) {
    TextOptions o = topLeft();
    o.align = c.align;
    auto t = text("%|!", o);
    EXPECT_NEAR(t->blockWidth(), kPercent, 1e-9);
    EXPECT_NEAR(t->glyphs()[1].dst.left, c.shortLineStart + 18 * 0.2, 1e-9);
  }
}

TEST_F(BitmapText, MissingGlyphs) {
  // This font has no "?": an unknown character only advances by a space.
  auto t = text("!a!");
  ASSERT_EQ(t->glyphs().size(), 2u);
  EXPECT_NEAR(t->glyphs()[1].dst.left, kBang + kSpace + 18 * 0.2, 1e-9);

  // One that has a "?" draws it instead, advance and all; multi-byte characters map by code point.
  auto font = parseBmFont(
      "info file=\"q.png\"\ncommon lineHeight=10 scaleW=64 scaleH=64\n"
      "char id=63 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5\n"
      "char id=233 x=10 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=7\n");
  ASSERT_TRUE(font);
  Charset cs{"Q", std::make_shared<const BmFont>(*font), "fonts/q.png", 1};
  TextOptions o = topLeft();
  o.text = "\xC3\xA9z\xC3\xA9";
  TextObject q(cs, o);
  ASSERT_EQ(q.glyphs().size(), 3u);
  EXPECT_EQ(q.glyphs()[0].sx, 10);
  EXPECT_EQ(q.glyphs()[1].sx, 1);
  EXPECT_DOUBLE_EQ(q.glyphs()[2].dst.left, 12);
}

// Kerning pairs move the pen between their two characters, in the width as in the placing; and
// each glyph names the page its box is on.
TEST_F(BitmapText, KerningAppliesBetweenPairsAndGlyphsKeepTheirPage) {
  auto font = parseBmFont(
      "info size=-20\ncommon lineHeight=10 scaleW=64 scaleH=64 pages=2\n"
      "page id=0 file=\"k_0.png\"\npage id=1 file=\"k_1.png\"\n"
      "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n"
      "char id=86 x=0 y=0 width=8 height=8 xoffset=1 yoffset=0 xadvance=10 page=1\n"
      "kerning first=65 second=86 amount=-3\n");
  ASSERT_TRUE(font);
  Charset cs{"K", std::make_shared<const BmFont>(*font), "fonts/k_0.png", 2, {"fonts/k_0.png", "fonts/k_1.png"}};
  TextOptions o = topLeft();
  o.text = "AVA";  // A-V kerned by -3 (x2 at this scale), V-A not
  TextObject t(cs, o);
  ASSERT_EQ(t.glyphs().size(), 3u);
  EXPECT_DOUBLE_EQ(t.glyphs()[1].dst.left, 20 - 6 + 2);
  EXPECT_DOUBLE_EQ(t.glyphs()[2].dst.left, 20 - 6 + 20);
  EXPECT_DOUBLE_EQ(t.blockWidth(), 60 - 6);
  EXPECT_EQ(t.glyphs()[0].page, 0);
  EXPECT_EQ(t.glyphs()[1].page, 1);
  EXPECT_EQ(cs.atlasFor(t.glyphs()[1].page), "fonts/k_1.png");
}

TEST_F(BitmapText, MoveAndRelease) {
  auto t = text("!");
  t->moveTo(40, 60);
  EXPECT_DOUBLE_EQ(t->x, 40);
  EXPECT_DOUBLE_EQ(t->y, 60);
  t->release();
  EXPECT_TRUE(t->released());
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_EQ(root.numChildren(), 0u);
}

}  // namespace
}  // namespace lm
