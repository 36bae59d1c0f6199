// The display check of a window run: when the game must stop at once instead of drawing unseen,
// which drivers SDL is let try, and the one line that names a display that cannot be reached.
#include "platform/backends/sdl/window/display_check.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

const char* const kRun = "/run/user/1000";

struct Case {
  const char* what;
  DisplayEnvironment env;
  bool usable;
};

TEST(DisplayCheck, StopsOnlyWithoutADisplayNobodyAskedToDoWithout) {
  const Case cases[] = {
      {"X11", {"", ":0", "", "", ""}, true},
      {"Wayland", {"", "", "wayland-0", "", kRun}, true},
      {"Wayland by absolute path, no runtime folder", {"", "", "/tmp/wl-sock", "", ""}, true},
      {"X11, SDL chose x11", {"", ":0", "", "x11", ""}, true},
      {"nothing set", {"", "", "", "", kRun}, false},
      {"Wayland named, no runtime folder to find it in", {"", "", "wayland-0", "", ""}, false},
      {"DISPLAY set but SDL fell back to offscreen", {"", ":5", "", "offscreen", ""}, false},
      {"Wayland set but SDL fell back to dummy", {"", "", "wayland-1", "dummy", kRun}, false},
      {"dummy asked for by name, no display", {"dummy", "", "", "dummy", ""}, true},
      {"offscreen asked for by name", {"offscreen", "", "", "offscreen", ""}, true},
      {"x11 asked for without DISPLAY: SDL's own failure speaks", {"x11", "", "", "", ""}, true},
  };
  for (const Case& c : cases) {
    std::optional<std::string> why = missingDisplay(c.env);
    EXPECT_EQ(!why.has_value(), c.usable) << c.what;
    if (why) {
      EXPECT_EQ(why->find('\n'), std::string::npos) << c.what << ": one line";
      EXPECT_NE(why->find("--headless"), std::string::npos) << c.what << ": says how to run without";
    }
  }
}

// SDL is let try only the drivers of displays it could reach: never the ones that draw nowhere,
// and never Wayland when its library could not even find the socket (it would print a line).
TEST(DisplayCheck, OnlyTheDriversOfTheDisplaysNamedAreTried) {
  const struct {
    const char* what;
    DisplayEnvironment env;
    const char* drivers;
  } cases[] = {
      {"X11", {"", ":0", "", "", ""}, "x11"},
      {"X11, Wayland unreachable", {"", ":99", "wayland-0", "", ""}, "x11"},
      {"both", {"", ":0", "wayland-0", "", kRun}, "x11,wayland"},
      {"Wayland", {"", "", "wayland-0", "", kRun}, "wayland"},
      {"Wayland by absolute path", {"", "", "/tmp/wl-sock", "", ""}, "wayland"},
      {"none", {"", "", "", "", kRun}, ""},
      {"asked for by name", {"offscreen", ":0", "", "", ""}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(videoDriversToTry(c.env), c.drivers) << c.what;
}

TEST(DisplayCheck, ADisplayThatCannotBeReachedIsNamedInOneLine) {
  const struct {
    const char* what;
    DisplayEnvironment env;
    std::vector<const char*> names;
  } cases[] = {
      {"a dead X display, no runtime folder", {"", ":99", "", "", ""}, {"\":99\" (DISPLAY)"}},
      {"a dead X display beside a Wayland one that cannot be found", {"", ":99", "wayland-0", "", ""},
       {"\":99\" (DISPLAY)"}},
      {"both dead", {"", ":99", "wayland-7", "", kRun}, {"\":99\" (DISPLAY)", "\"wayland-7\" (WAYLAND_DISPLAY)"}},
  };
  for (const auto& c : cases) {
    const std::string line = unreachableDisplay(c.env);
    EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
    for (const char* name : c.names) EXPECT_NE(line.find(name), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(line.find("offscreen"), std::string::npos) << c.what << ": " << line;
    EXPECT_NE(line.find("--headless"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace lm
