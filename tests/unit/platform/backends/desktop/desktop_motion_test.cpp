// The desktop's wish for less motion: what gsettings prints, and the answer posted to the event
// thread only when animations are off.
#include "platform/backends/desktop/desktop_motion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/time/event_queue.h"

namespace lm {
namespace {

TEST(DesktopMotion, ReadsWhatGsettingsPrints) {
  struct Case {
    const char* printed;
    std::optional<bool> read;
  };
  const Case cases[] = {
      {"true\n", true},  {"false\n", false}, {"false", false}, {"false\r\n", false},
      {"", std::nullopt}, {"'false'\n", std::nullopt}, {"No such key \"enable-animations\"\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseGsettingsBoolean(c.printed), c.read) << c.printed;
}

TEST(DesktopMotion, OnlyAnswersAnimationsOffAndOnlyOnTheEventThread) {
  struct Case {
    std::optional<bool> animations;
    bool reduced;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}, Case{std::nullopt, false}}) {
    EventQueue queue;
    bool reduced = false;
    std::atomic<std::thread::id> askedOn{};
    {
      DesktopMotion motion(queue, [&reduced] { reduced = true; }, [&] {
        askedOn = std::this_thread::get_id();
        return c.animations;
      });
    }  // the destructor waits for the question
    EXPECT_NE(askedOn.load(), std::this_thread::get_id()) << "gsettings asked on the event thread";
    EXPECT_FALSE(reduced) << "answered outside the event queue";
    queue.runPending();
    EXPECT_EQ(reduced, c.reduced);
  }
}

}  // namespace
}  // namespace lm
