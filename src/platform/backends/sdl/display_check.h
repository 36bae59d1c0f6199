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
};

DisplayEnvironment displayEnvironment();  // from the process environment; chosenDriver left empty

// Why there is no usable display (one line, ready to print), or nothing when there is one. A driver
// that draws nowhere is fine when it was asked for by name (tests and benchmarks do).
std::optional<std::string> missingDisplay(const DisplayEnvironment& env);

}  // namespace lm
