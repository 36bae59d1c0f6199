// The bulletin's line rule and its address per store target.
#include "game/services/dwnews.h"

#include <gtest/gtest.h>

namespace {

TEST(BulletinParse, LinesEndInLfOrCrlf) {
  using V = std::vector<std::string>;
  EXPECT_EQ(lm::splitBulletinLines("a\nb\nc\n"), (V{"a", "b", "c", ""}));
  EXPECT_EQ(lm::splitBulletinLines("a\r\nb\r\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(lm::splitBulletinLines(""), (V{""}));
  EXPECT_EQ(lm::splitBulletinLines("x\r"), (V{"x\r"}));  // a lone CR is kept
}

TEST(BulletinParse, FourLinesMakeABulletin) {
  auto b = lm::parseBulletin("id7\nHello\nhttps://x.example/a\nGo\nSHOWBUTTON\nignored");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->id, "id7");
  EXPECT_EQ(b->text, "Hello");
  EXPECT_EQ(b->url, "https://x.example/a");
  EXPECT_EQ(b->buttontext, "Go");
  EXPECT_TRUE(b->showbutton);

  auto empty4 = lm::parseBulletin("a\nb\nc\n");  // the fourth line is empty
  ASSERT_TRUE(empty4);
  EXPECT_EQ(empty4->buttontext, "");
  EXPECT_FALSE(empty4->showbutton);

  auto cr = lm::parseBulletin("a\nb\nc\nd\nSHOWBUTTON\r");  // CR with no LF stays in the line
  ASSERT_TRUE(cr);
  EXPECT_FALSE(cr->showbutton);

  EXPECT_FALSE(lm::parseBulletin("a\nb\nc"));
  EXPECT_FALSE(lm::parseBulletin(""));
}

TEST(BulletinParse, BytesThatAreNotUtf8AreReplaced) {
  auto b = lm::parseBulletin("d\xF1\ncaf\xC3\xA9 \xFF\nhttps://x.example/\nOk");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->id, "d\xEF\xBF\xBD");
  EXPECT_EQ(b->text, "caf\xC3\xA9 \xEF\xBF\xBD");  // good UTF-8 stays as it is

  // A NUL would show only the text before it.
  using namespace std::string_literals;
  auto nul = lm::parseBulletin("id\0x\nfirst\0second\nhttps://x.example/\nOk"s);
  ASSERT_TRUE(nul);
  EXPECT_EQ(nul->id, "id\xEF\xBF\xBDx");
  EXPECT_EQ(nul->text, "first\xEF\xBF\xBDsecond");
}

// What the alert is given of a line: no control or invisible mark (they draw as boxes, or turn
// the text round), no spaces at either end, and a bounded length with an ellipsis where it was cut.
TEST(BulletinShown, ControlsAndInvisibleMarksAreLeftOutAndTheLengthIsCapped) {
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    const char* name;
    std::string line;
    std::size_t max;
    std::string shown;
  } cases[] = {
      {"plain text", "New levels are coming!", 1000, "New levels are coming!"},
      {"C0 and C1 controls and DEL", "a\x01\x07\x1B[31mb\x7F\xC2\x85\xC2\x9F" "c\r", 1000, "a[31mbc"},
      {"tabs and line separators are spaces", "a\tb\xE2\x80\xA8" "c", 1000, "a b c"},
      {"zero-width and bidi marks", "\xE2\x80\x8Bx\xE2\x80\x8Dy\xE2\x80\xAEz\xE2\x81\xA6w\xEF\xBB\xBF", 1000, "xyzw"},
      {"spaces at the ends", "   hello there \t ", 1000, "hello there"},
      {"accents and combining marks stay", "cafe\xCC\x81 \xC3\xA9t\xC3\xA9", 1000, "cafe\xCC\x81 \xC3\xA9t\xC3\xA9"},
      {"only what cannot be read", "\x01 \t\xE2\x80\x8B\xE2\x80\xAE \x7F", 1000, ""},
      {"cut at the cap", std::string(60000, 'w'), 1000, std::string(999, 'w') + ellipsis},
      {"exactly the cap", "abcd", 4, "abcd"},
      {"one past the cap, counted in code points", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
       "\xC3\xA9\xC3\xA9\xC3\xA9" + ellipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(lm::shownBulletinText(c.line, c.max), c.shown) << c.name;
}

TEST(BulletinParse, AddressPerStore) {
  const std::string host = "https://news.example";
  EXPECT_EQ(lm::bulletinAddress(host, lm::storeTarget("apple")), "https://news.example/appnews/ios-lm.txt");
  EXPECT_EQ(lm::bulletinAddress(host + "/", lm::storeTarget("windows")), "https://news.example/appnews/wp8-lm.txt");
  EXPECT_EQ(lm::bulletinAddress(host, lm::storeTarget("google")), "https://news.example/appnews/google-lm.txt");
  EXPECT_EQ(lm::bulletinAddress(host, lm::storeTarget("none")), "");
  EXPECT_EQ(lm::bulletinAddress("file:///etc", lm::storeTarget("apple")), "");
  EXPECT_EQ(lm::bulletinAddress("", lm::storeTarget("apple")), "");
  EXPECT_EQ(lm::bulletinAddress("https://", lm::storeTarget("apple")), "");  // no host
  EXPECT_EQ(lm::bulletinAddress("https://news.example /x", lm::storeTarget("apple")), "");
  EXPECT_EQ(lm::bulletinAddress("HTTPS://news.example", lm::storeTarget("apple")), "HTTPS://news.example/appnews/ios-lm.txt");
}

}  // namespace
