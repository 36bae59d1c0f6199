// Window placement: fitting a remembered one to today's desktop, and sampling the live window.
#include "platform/backends/sdl/window/window_keeper.h"

#include <algorithm>
#include <cstring>

namespace lm {

namespace {
constexpr double kSettleMs = 400;  // a drag's steps come faster than this; the last one is written
constexpr int kMustShow = 64;      // pixels of the window that must lie on a display to keep its place
}  // namespace

void fitRemembered(const WindowPlacement& p, const SDL_Rect& usable, int& w, int& h, int& x, int& y, Uint32& flags) {
  w = std::max(p.width, kMinWindowWidth);
  h = std::max(p.height, kMinWindowHeight);
  if (usable.w > 0 && usable.h > 0) {
    w = std::min(w, std::max(usable.w, kMinWindowWidth));
    h = std::min(h, std::max(usable.h, kMinWindowHeight));
  }
  if (p.positioned) {
    bool seen = false;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n && !seen; ++i) {
      SDL_Rect d;
      if (SDL_GetDisplayBounds(i, &d) != 0) continue;
      SDL_Rect win{p.x, p.y, w, h}, both;
      seen = SDL_IntersectRect(&win, &d, &both) && both.w >= kMustShow && both.h >= kMustShow;
    }
    if (seen) {
      x = p.x;
      y = p.y;
    }
  }
  if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  else if (p.maximised) flags |= SDL_WINDOW_MAXIMIZED;
}

WindowKeeper::WindowKeeper(SDL_Window* window, WindowMemory& memory, std::optional<WindowPlacement> known,
                           std::function<void(double, std::function<void()>)> later)
    : window_(window), memory_(memory), later_(std::move(later)) {
  if (known) plain_ = *known;
}

// On X11 a window is made at a place for its frame: the window manager puts the frame's corner
// there and the client area inside it, while SDL reports where the client area is. The place is
// remembered as the frame's, the kind it is made at, or the window would come back lower and to
// the right by the frame's size at every launch.
void WindowKeeper::framePlace(int& x, int& y) const {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;  // no frame known
  x -= left;
  y -= top;
}

WindowPlacement WindowKeeper::sample() {
  Uint32 flags = window_ ? SDL_GetWindowFlags(window_) : 0;
  WindowPlacement p = plain_;
  p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  p.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  if (window_ && !p.fullscreen && !p.maximised && !(flags & SDL_WINDOW_MINIMIZED)) {
    SDL_GetWindowSize(window_, &p.width, &p.height);
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    framePlace(p.x, p.y);
    p.positioned = true;
    plain_ = p;
  }
  return p;
}

void WindowKeeper::changed() {
  if (scheduled_ || !later_) return;
  scheduled_ = true;
  later_(kSettleMs, [this] {
    scheduled_ = false;
    flush();
  });
}

void WindowKeeper::flush() { memory_.remember(sample()); }

}  // namespace lm
