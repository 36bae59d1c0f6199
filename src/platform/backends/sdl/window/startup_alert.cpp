// The start-up alert through SDL's message box, only where a display can show it.
#include "platform/backends/sdl/window/startup_alert.h"

#include <SDL.h>

#include "platform/backends/sdl/window/display_check.h"

namespace lm {

bool showStartupAlert(const std::string& title, const std::string& message) {
  const DisplayEnvironment env = displayEnvironment();
  // A driver asked for by name that draws nowhere (tests, benchmarks) would leave the box waiting
  // for an answer nobody can give.
  if (env.askedDriver == "dummy" || env.askedDriver == "offscreen") return false;
  if (missingDisplay(env)) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace lm
