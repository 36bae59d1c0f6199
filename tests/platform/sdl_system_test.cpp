// Desktop system services: which addresses may be opened, the events, the scripted answers.
#include <gtest/gtest.h>

#include "platform/backends/desktop/desktop_system.h"
#include "platform/backends/desktop/url_check.h"
#include "test_support.h"

namespace lm {
namespace {

// Checks which addresses count as openable, then how the desktop system reports and answers calls
// while headless. The first test feeds the address check directly: the scheme may be in either
// case, but a host is required and spaces or control characters are refused. The others share a
// fixture whose sink collects the events that each call emits.
TEST(SdlOpenableUrl, OnlyWebAddressesWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"Http://example.com:8080/x", true},
      {"https://user@example.com/", true},
      {"fb://profile/12345", false},
      {"twitter://user?screen_name=x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/path", false},
      {"http:example.com", false},
      {"//example.com", false},
      {"https://exa mple.com", false},
      {" https://example.com", false},
      {"https://example.com/\nrm -rf ~", false},
      {"https://example.com/\r\nX: y", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(isOpenableUrl(url), ok) << '"' << url << '"';
  // The length is given because a C string would end at the NUL: 20 characters of address, the NUL
  // and the "x" make 22.
  EXPECT_FALSE(isOpenableUrl(std::string_view("https://example.com/\0x", 22)));  // an embedded NUL
}

struct SdlSystemFixture : ::testing::Test {
  // Declared before `sys`, which is constructed with it.
  KeptEvents sink;
  DesktopSystem sys{sink, /*headless=*/true};
};

TEST_F(SdlSystemFixture, EveryCallIsReportedAndOnlyWebAddressesOpen) {
  EXPECT_TRUE(sys.openUrl("https://example.com/a"));
  EXPECT_FALSE(sys.openUrl("fb://profile/1"));
  // Two events for two calls: a refused address is reported as well.
  auto urls = sink.of("url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["url"], "https://example.com/a");
  EXPECT_EQ(urls[1]["url"], "fb://profile/1");
}

TEST_F(SdlSystemFixture, ScriptedAnswerIsUsedOnceByTheNextWebAddress) {
  sys.nextAnswer = false;
  EXPECT_FALSE(sys.openUrl("twitter://user"));  // refused before it reaches the system
  // The refusal above must not use up the scripted answer; the next web address takes it, and the
  // one after that opens as usual.
  ASSERT_TRUE(sys.nextAnswer.has_value());
  EXPECT_FALSE(sys.openUrl("https://example.com/"));
  EXPECT_FALSE(sys.nextAnswer.has_value());
  EXPECT_TRUE(sys.openUrl("https://example.com/"));
}

TEST_F(SdlSystemFixture, RatePageAndSuspendRequestAreReported) {
  int asked = 0;
  sys.onSuspendRequest = [&] {
    ++asked;
    // Checked inside the callback, because after requestSuspend returns the order of event and
    // callback could no longer be told.
    EXPECT_EQ(sink.of("suspend-request").size(), 1u);  // reported before the host acts
  };
  sys.showRatePage("google", "com.example.game");
  sys.requestSuspend();
  sys.hideStatusBar();
  auto rate = sink.of("rate");
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0]["store"], "google");
  EXPECT_EQ(rate[0]["id"], "com.example.game");
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace lm
