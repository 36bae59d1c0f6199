// Started for a window with no display to show it on, the game says so and stops at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "x_session.h"

namespace lm::desktop {
namespace {

TEST(NoDisplay, OneLineAndANonZeroExitWithinTwoSeconds) {
  struct Case {
    const char* what;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"neither DISPLAY nor WAYLAND_DISPLAY", {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}},
      {"both set but empty", {"DISPLAY=", "WAYLAND_DISPLAY=", "-SDL_VIDEODRIVER"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    env.push_back("SDL_AUDIODRIVER=dummy");
    Ran ran = runProgram({LM_GAME_BINARY, "--data-dir", testing::TempDir() + "lm-no-display"}, env, 10);
    EXPECT_NE(ran.status, 0) << c.what;
    EXPECT_NE(ran.status, -1) << c.what << ": still running after 10 s";
    EXPECT_LT(ran.seconds, 2.0) << c.what;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << c.what << ": " << ran.err;
    EXPECT_NE(ran.err.find("display"), std::string::npos) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.out, "") << c.what;
  }
}

TEST(NoDisplay, HeadlessRunsNeedNone) {
  Ran ran = runProgram({LM_GAME_BINARY, "--headless", "--data-dir", testing::TempDir() + "lm-no-display-headless"},
                       {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, 20);
  EXPECT_EQ(ran.status, 0) << ran.err;
}

}  // namespace
}  // namespace lm::desktop
