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
    const char* names = "display";  // what the line must name
  };
  const Case cases[] = {
      {"neither DISPLAY nor WAYLAND_DISPLAY", {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}},
      {"both set but empty", {"DISPLAY=", "WAYLAND_DISPLAY=", "-SDL_VIDEODRIVER"}},
      // Nothing answers there: the line is the game's alone (not the Wayland library's as well), and
      // names the display it could not reach rather than a fallback that draws nowhere.
      {"a dead X display and no runtime folder", {"DISPLAY=:987", "-WAYLAND_DISPLAY", "-XDG_RUNTIME_DIR", "-SDL_VIDEODRIVER"},
       "\":987\" (DISPLAY)"},
      {"a dead X display beside a Wayland one that cannot be found",
       {"DISPLAY=:987", "WAYLAND_DISPLAY=wayland-0", "-XDG_RUNTIME_DIR", "-SDL_VIDEODRIVER"}, "\":987\" (DISPLAY)"},
      {"a Wayland display that cannot be found", {"-DISPLAY", "WAYLAND_DISPLAY=wayland-0", "-XDG_RUNTIME_DIR", "-SDL_VIDEODRIVER"},
       "\"wayland-0\" (WAYLAND_DISPLAY)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    env.push_back("SDL_AUDIODRIVER=dummy");
    Ran ran = runProgram({LM_GAME_BINARY, "--data-dir", testing::TempDir() + "lm-no-display"}, env, 10);
    EXPECT_NE(ran.status, 0) << c.what;
    EXPECT_NE(ran.status, -1) << c.what << ": still running after 10 s";
    EXPECT_LT(ran.seconds, 2.0) << c.what;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << c.what << ": " << ran.err;
    EXPECT_NE(ran.err.find(c.names), std::string::npos) << c.what << ": " << ran.err;
    EXPECT_EQ(ran.err.find("offscreen"), std::string::npos) << c.what << ": " << ran.err;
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
