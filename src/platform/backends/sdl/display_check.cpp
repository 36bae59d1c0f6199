// The display check of a window run: environment first, then the driver SDL actually chose.
#include "platform/backends/sdl/display_check.h"

#include <cstdlib>

namespace lm {

namespace {
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

DisplayEnvironment displayEnvironment() {
  return {envOr("SDL_VIDEODRIVER"), envOr("DISPLAY"), envOr("WAYLAND_DISPLAY"), ""};
}

std::optional<std::string> missingDisplay(const DisplayEnvironment& env) {
  if (!env.askedDriver.empty()) {
    // Asked for by name: SDL itself says whether it can have it.
    return std::nullopt;
  }
  if (env.x11.empty() && env.wayland.empty())
    return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless runs without one";
  if (env.chosenDriver == "offscreen" || env.chosenDriver == "dummy")
    return "no usable display: the video system fell back to its " + env.chosenDriver +
           " driver, which shows nothing; --headless runs without a display";
  return std::nullopt;
}

}  // namespace lm
