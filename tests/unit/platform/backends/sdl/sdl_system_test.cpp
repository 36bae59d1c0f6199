// Desktop system services: which addresses may be opened, the events, the scripted answers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "platform/backends/desktop/child_process.h"
#include "platform/backends/desktop/desktop_system.h"
#include "platform/backends/desktop/url_check.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/web_address.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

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
  for (auto [url, ok] : cases) EXPECT_EQ(isWebAddress(url), ok) << '"' << url << '"';
  EXPECT_FALSE(isWebAddress(std::string_view("https://example.com/\0x", 22)));  // an embedded NUL
}

TEST(SdlAppLinkScheme, TheSchemeOfTheGamesOwnLinksOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"fb://profile/12345", "fb"},
      {"twitter://user?screen_name=x", "twitter"},
      {"FB://profile/1", "fb"},
      {"ms-windows-store://pdp/?ProductId=1", "ms-windows-store"},
      {"itms-apps://itunes.example/app/id1", "itms-apps"},
      {"x.y+z:rest", "x.y+z"},
      {"https://example.com/", nullptr},  // a web address: openUrl's business
      {"HTTP://example.com/", nullptr},
      {"", nullptr},
      {"fb", nullptr},
      {"fb:", nullptr},
      {":profile", nullptr},
      {"1fb://profile", nullptr},
      {"-fb://profile", nullptr},
      {"f b://profile", nullptr},
      {"fb://profile/1 --help", nullptr},
      {"fb://profile/\n1", nullptr},
  };
  for (auto [link, scheme] : cases) {
    std::optional<std::string> got = appLinkScheme(link);
    if (scheme) {
      EXPECT_EQ(got, std::optional<std::string>(scheme)) << link;
    } else {
      EXPECT_FALSE(got) << link << " gave " << got.value_or("");
    }
  }
  EXPECT_FALSE(appLinkScheme(std::string_view("fb://a\0b", 8)));
}

TEST(DesktopChildProcess, OutputOfAProgramThatEndsWellInTime) {
  EXPECT_EQ(programOutput({"sh", "-c", "echo org.example.app.desktop"}, 2000), "org.example.app.desktop\n");
  EXPECT_EQ(programOutput({"sh", "-c", "true"}, 2000), "");
  EXPECT_FALSE(programOutput({"sh", "-c", "echo partial; exit 4"}, 2000));
  EXPECT_FALSE(programOutput({"lm-no-such-program-anywhere"}, 2000));
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(programOutput({"sh", "-c", "exec sleep 30"}, 300));  // killed at its time limit
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_FALSE(startProgram({"lm-no-such-program-anywhere"}));
}

// openAppLink's answer when it comes before the call returns; nullopt when it is still to come.
std::optional<bool> answerAtOnce(DesktopSystem& sys, const std::string& link) {
  auto got = std::make_shared<std::optional<bool>>();
  sys.openAppLink(link, [got](bool opened) { *got = opened; });
  return *got;
}

struct SdlSystemFixture : ::testing::Test {
  KeptEvents sink;
  EventQueue queue;
  DesktopSystem sys{sink, queue, /*headless=*/true};
};

TEST_F(SdlSystemFixture, EveryCallIsReportedAndOnlyWebAddressesOpen) {
  EXPECT_TRUE(sys.openUrl("https://example.com/a"));
  EXPECT_FALSE(sys.openUrl("fb://profile/1"));
  auto urls = sink.of("url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["url"], "https://example.com/a");
  EXPECT_EQ(urls[1]["url"], "fb://profile/1");
}

TEST_F(SdlSystemFixture, ScriptedAnswerIsUsedOnceByTheNextWebAddress) {
  sys.nextAnswer = false;
  EXPECT_FALSE(sys.openUrl("twitter://user"));  // refused before it reaches the system
  ASSERT_TRUE(sys.nextAnswer.has_value());
  EXPECT_FALSE(sys.openUrl("https://example.com/"));
  EXPECT_FALSE(sys.nextAnswer.has_value());
  EXPECT_TRUE(sys.openUrl("https://example.com/"));
}

TEST_F(SdlSystemFixture, AppLinksTakeTheScriptedAnswerAsTheFirstAttempt) {
  // Headless, every answer comes at once, so a script's next command sees what followed it.
  EXPECT_EQ(answerAtOnce(sys, "fb://profile/1"), true);  // the default answer
  sys.nextAnswer = true;
  EXPECT_EQ(answerAtOnce(sys, "twitter://user?screen_name=x"), true);
  EXPECT_FALSE(sys.nextAnswer.has_value());  // used up by the app link, not left for the web page
  sys.nextAnswer = false;
  EXPECT_EQ(answerAtOnce(sys, "fb://profile/1"), false);
  EXPECT_FALSE(sys.nextAnswer.has_value());
  sys.nextAnswer = true;
  EXPECT_EQ(answerAtOnce(sys, "fb://profile/1 x"), false);  // malformed: refused before any answer
  EXPECT_TRUE(sys.nextAnswer.has_value());
  EXPECT_EQ(sink.of("url").size(), 4u);
  EXPECT_TRUE(queue.empty());
}

// A window run's system with the desktop's helpers replaced: the registered schemes, and openers
// that are real child processes ending as each test needs.
struct DesktopOpenerFixture : ::testing::Test {
  KeptEvents sink;
  EventQueue queue;
  DesktopSystem sys{sink, queue, /*headless=*/false};
  std::map<std::string, std::string> handlers{{"fb", "org.example.social.desktop"}};
  std::vector<std::string> asked, started, notOpened;
  std::string opener = "exit 0";  // the shell line each opener runs
  std::vector<std::pair<double, std::function<void()>>> timers;
  std::vector<pid_t> children;

  void SetUp() override {
    sys.schemeHandler = [this](const std::string& scheme) {
      asked.push_back(scheme);
      auto it = handlers.find(scheme);
      return it == handlers.end() ? std::string() : it->second;
    };
    sys.startOpener = [this](const std::string& address) -> std::optional<pid_t> {
      started.push_back(address);
      if (opener.empty()) return std::nullopt;  // no xdg-open on this machine
      std::optional<pid_t> pid = startProgram({"sh", "-c", opener});
      if (pid) children.push_back(*pid);
      return pid;
    };
    sys.onNotOpened = [this](const std::string& address) { notOpened.push_back(address); };
    sys.after = [this](double ms, std::function<void()> fn) { timers.emplace_back(ms, std::move(fn)); };
  }
  void TearDown() override {
    for (pid_t pid : children) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // openAppLink's answer, as the event thread gets it: at once, or posted from the worker.
  std::optional<bool> answerOf(const std::string& link) {
    auto got = std::make_shared<std::optional<bool>>();
    sys.openAppLink(link, [got](bool opened) { *got = opened; });
    for (int i = 0; i < 100 && !*got; ++i)
      if (queue.waitFor(100)) queue.runPending();
    return *got;
  }
  // Runs the watch timers until none is left: their delays are really waited out for the first
  // realMs (the openers end in that time), the rest pass at once.
  void runTimers(double realMs = 1000) {
    double waited = 0;
    while (!timers.empty()) {
      auto [ms, fn] = std::move(timers.front());
      timers.erase(timers.begin());
      waited += ms;
      if (waited <= realMs) usleep(static_cast<useconds_t>(ms * 1000));
      fn();
    }
  }
};

TEST_F(DesktopOpenerFixture, AnAppLinkGoesToTheSystemOnlyWhenItsSchemeHasAnApplication) {
  EXPECT_EQ(answerOf("fb://profile/1"), true);
  EXPECT_EQ(answerOf("twitter://user?screen_name=x"), false);
  EXPECT_EQ(asked, (std::vector<std::string>{"fb", "twitter"}));
  EXPECT_EQ(started, std::vector<std::string>{"fb://profile/1"});  // nothing started for twitter
  sys.nextAnswer = false;  // a script's refusal stands for the system's: nothing is asked
  EXPECT_EQ(answerAtOnce(sys, "fb://profile/1"), false);
  EXPECT_EQ(asked.size(), 2u);
  runTimers();
  EXPECT_TRUE(notOpened.empty());
}

TEST_F(DesktopOpenerFixture, TheSystemIsAskedOffTheEventThreadAndAnswersComeBackInOrder) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::thread::id> askedOn;
  sys.schemeHandler = [&](const std::string& scheme) {
    askedOn.push_back(std::this_thread::get_id());
    released.wait();  // a slow xdg-mime
    return scheme == "fb" ? std::string("org.example.social.desktop") : std::string();
  };
  std::vector<std::pair<std::string, bool>> answers;
  for (const char* link : {"fb://profile/1", "twitter://user?screen_name=x", "fb://profile/2"})
    sys.openAppLink(link, [&answers, link](bool opened) { answers.emplace_back(link, opened); });
  // The calls have returned while the first question is still being asked.
  EXPECT_EQ(sink.of("url").size(), 3u);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(started.empty());
  release.set_value();
  for (int i = 0; i < 100 && answers.size() < 3; ++i)
    if (queue.waitFor(100)) queue.runPending();
  EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{
                         {"fb://profile/1", true}, {"twitter://user?screen_name=x", false}, {"fb://profile/2", true}}));
  EXPECT_EQ(started, (std::vector<std::string>{"fb://profile/1", "fb://profile/2"}));  // on the event thread
  ASSERT_EQ(askedOn.size(), 3u);
  for (std::thread::id id : askedOn) EXPECT_NE(id, std::this_thread::get_id());
  runTimers();
}

TEST(DesktopSystemGone, AnAnswerStillQueuedIsDropped) {
  KeptEvents sink;
  EventQueue queue;
  std::vector<std::string> started;
  bool answered = false;
  {
    DesktopSystem sys(sink, queue, /*headless=*/false);
    sys.schemeHandler = [](const std::string&) { return std::string("org.example.social.desktop"); };
    sys.startOpener = [&started](const std::string& address) -> std::optional<pid_t> {
      started.push_back(address);
      return std::nullopt;
    };
    sys.openAppLink("fb://profile/1", [&answered](bool) { answered = true; });
    ASSERT_TRUE(queue.waitFor(5000));
  }  // gone with its answer posted but not yet run
  queue.runPending();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(started.empty());
}

TEST_F(DesktopOpenerFixture, AnAddressNothingCouldOpenIsReported) {
  struct Case {
    const char* opener;  // "": xdg-open cannot be started
    bool answer;         // what openUrl answers at once
    bool reported;       // onNotOpened called, at once or once the opener has ended
  };
  const Case cases[] = {
      {"exit 0", true, false},
      {"exit 3", true, true},  // xdg-open found no tool for it
      {"exit 4", true, true},  // the action failed
      {"", false, true},
      // A browser xdg-open waits for: past the watch, not a failure. exec, so that the kill at the
      // end reaches the sleep itself and no grandchild holds the test's output open for 30 s.
      {"exec sleep 30", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    opener = c.opener;
    notOpened.clear();
    timers.clear();
    EXPECT_EQ(sys.openUrl("https://example.com/a"), c.answer);
    runTimers();
    EXPECT_EQ(notOpened, c.reported ? std::vector<std::string>{"https://example.com/a"} : std::vector<std::string>{});
  }
}

TEST_F(SdlSystemFixture, RatePageAndSuspendRequestAreReported) {
  int asked = 0;
  sys.onSuspendRequest = [&] {
    ++asked;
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
