// Whether a window run has a display to show its window on. Without one SDL either fails late or
// quietly draws into memory (its offscreen and dummy drivers), and the game would sit there unseen.
#pragma once
#include <optional>
#include <string>

namespace lm {

struct DisplayEnvironment {
  std::string askedDriver;     // SDL_VIDEODRIVER as set by whoever started us ("" when unset)
  std::string x11, wayland;    // DISPLAY and WAYLAND_DISPLAY ("" when unset)
  std::string chosenDriver;    // the driver SDL picked, once the video subsystem is up ("" before)
  std::string runtimeDir;      // XDG_RUNTIME_DIR, where a Wayland display's socket is looked for
};

DisplayEnvironment displayEnvironment();  // from the process environment; chosenDriver left empty

// The video drivers to let SDL try, in its own order, when nobody asked for one by name: x11 for
// DISPLAY, wayland for a WAYLAND_DISPLAY whose socket can be found at all (an absolute path, or a
// name under XDG_RUNTIME_DIR). Only those: the others draw nowhere, and the Wayland library asked
// to connect without a runtime folder prints a line of its own. Empty when a driver was asked for
// or no display can be reached.
std::string videoDriversToTry(const DisplayEnvironment& env);

// Why there is no usable display (one line, ready to print), or nothing when there is one. A driver
// that draws nowhere is fine when it was asked for by name (tests and benchmarks do).
std::optional<std::string> missingDisplay(const DisplayEnvironment& env);

// One line for a video system that could not start on the drivers to try: the display or displays
// it could not reach, by name.
std::string unreachableDisplay(const DisplayEnvironment& env);

}  // namespace lm
