// The display check of a window run: environment first, then the driver SDL actually chose.
#include "platform/backends/sdl/window/display_check.h"

#include <cstdlib>

namespace lm {

namespace {
const char* const kHeadless = "; --headless runs without a display";

// An unset variable comes back from getenv as null, which std::string must not be built from.
// Unset and set-to-nothing both end up as "", so the checks below need only empty().
std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A bare name such as wayland-0 counts only with a runtime folder, while /run/x/wayland-0 stands
// without one. The empty() test must come first, since front() needs a character.
bool waylandReachable(const DisplayEnvironment& env) {
  return !env.wayland.empty() && (env.wayland.front() == '/' || !env.runtimeDir.empty());
}

std::string named(const std::string& display, const char* variable) {
  return "\"" + display + "\" (" + variable + ")";
}
}  // namespace

DisplayEnvironment displayEnvironment() {
  // The values follow the order of the struct's fields, so the "" is chosenDriver and runtimeDir
  // comes last.
  return {envOr("SDL_VIDEODRIVER"), envOr("DISPLAY"), envOr("WAYLAND_DISPLAY"), "", envOr("XDG_RUNTIME_DIR")};
}

std::string videoDriversToTry(const DisplayEnvironment& env) {
  if (!env.askedDriver.empty()) return "";
  std::string drivers;
  if (!env.x11.empty()) drivers = "x11";  // SDL tries X11 before Wayland; so do we
  if (waylandReachable(env)) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::optional<std::string> missingDisplay(const DisplayEnvironment& env) {
  if (!env.askedDriver.empty()) {
    // Asked for by name: SDL itself says whether it can have it.
    return std::nullopt;
  }
  if (env.x11.empty() && env.wayland.empty())
    return std::string("no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kHeadless;
  // With DISPLAY set this is passed over, as X11 may still serve.
  if (env.x11.empty() && !waylandReachable(env))
    return "no display to open the window on: the Wayland display " + named(env.wayland, "WAYLAND_DISPLAY") +
           " cannot be found without XDG_RUNTIME_DIR" + kHeadless;
  // Before SDL has picked a driver chosenDriver is empty, so this can match only on a check made
  // after video start-up.
  if (env.chosenDriver == "offscreen" || env.chosenDriver == "dummy")
    return "no usable display: the video system fell back to its " + env.chosenDriver +
           " driver, which shows nothing" + kHeadless;
  return std::nullopt;
}

std::string unreachableDisplay(const DisplayEnvironment& env) {
  std::string tried;
  if (!env.x11.empty()) tried = named(env.x11, "DISPLAY");
  // Only a display that videoDriversToTry would offer is named; with both, the text reads ":0"
  // (DISPLAY) nor "wayland-0" (WAYLAND_DISPLAY).
  if (waylandReachable(env)) tried += (tried.empty() ? "" : " nor ") + named(env.wayland, "WAYLAND_DISPLAY");
  if (tried.empty()) return *missingDisplay(env);
  return "cannot reach the display " + tried + " to open the window on" + kHeadless;
}

}  // namespace lm
