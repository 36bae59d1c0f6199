// The display check of a window run: when the game must stop at once instead of drawing unseen.
#include "platform/backends/sdl/display_check.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

struct Case {
  const char* what;
  DisplayEnvironment env;
  bool usable;
};

TEST(DisplayCheck, StopsOnlyWithoutADisplayNobodyAskedToDoWithout) {
  const Case cases[] = {
      {"X11", {"", ":0", "", ""}, true},
      {"Wayland", {"", "", "wayland-0", ""}, true},
      {"X11, SDL chose x11", {"", ":0", "", "x11"}, true},
      {"nothing set", {"", "", "", ""}, false},
      {"DISPLAY set but SDL fell back to offscreen", {"", ":5", "", "offscreen"}, false},
      {"Wayland set but SDL fell back to dummy", {"", "", "wayland-1", "dummy"}, false},
      {"dummy asked for by name, no display", {"dummy", "", "", "dummy"}, true},
      {"offscreen asked for by name", {"offscreen", "", "", "offscreen"}, true},
      {"x11 asked for without DISPLAY: SDL's own failure speaks", {"x11", "", "", ""}, true},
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

}  // namespace
}  // namespace lm
