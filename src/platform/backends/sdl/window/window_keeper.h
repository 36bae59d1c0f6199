// Keeps the window's place across launches: the remembered placement applied when the window is
// made, and the window's size, position and full-screen state written back a moment after they
// change (not on every step of a drag) and when the window closes.
#pragma once
#include <SDL.h>

#include <functional>

#include "platform/backends/desktop/window_memory.h"

namespace lm {

// The smallest window the game allows: its 2:3 content at three quarters of its size, where the
// smallest texts are still legible.
constexpr int kMinWindowWidth = 240, kMinWindowHeight = 360;

// A remembered placement made to fit the desktop as it is now: the size no larger than the usable
// area (nor smaller than the minimum), the position kept only when enough of the window would
// show on a display. x and y stay as given (centred) otherwise; flags gains full screen or maximised.
void fitRemembered(const WindowPlacement& p, const SDL_Rect& usable, int& w, int& h, int& x, int& y, Uint32& flags);

class WindowKeeper {
 public:
  // known: what the memory held at launch; later(ms, fn) runs fn once after ms (the engine's timers).
  WindowKeeper(SDL_Window* window, WindowMemory& memory, std::optional<WindowPlacement> known,
               std::function<void(double, std::function<void()>)> later);
  // The window was resized or moved, or went in or out of full screen.
  void changed();
  void flush();  // writes what has changed now (the window is closing)

 private:
  WindowPlacement sample();
  void framePlace(int& x, int& y) const;  // the client area's place made the frame's
  SDL_Window* window_;
  WindowMemory& memory_;
  std::function<void(double, std::function<void()>)> later_;
  WindowPlacement plain_;  // size and position while neither full screen nor maximised
  bool scheduled_ = false;
};

}  // namespace lm
