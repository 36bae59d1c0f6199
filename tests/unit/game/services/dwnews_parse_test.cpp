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
