// Window set-up: renderer choice, fitting the desktop, fullscreen toggle.
#include "platform/backends/sdl/window/sdl_window.h"

#include "platform/backends/sdl/window/display_check.h"
#include "platform/backends/sdl/window/window_keeper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backends/sdl/window/renderer_choice.h"
#include "platform/engine/log.h"

namespace lm {

void fitWindowSize(int screenW, int screenH, int usableW, int usableH, int& w, int& h) {
  double f = 1;
  if (usableW > 0 && usableH > 0) f = std::min({1.0, double(usableW) / screenW, double(usableH) / screenH});
  w = std::max(1, static_cast<int>(std::floor(screenW * f)));
  h = std::max(1, static_cast<int>(std::floor(screenH * f)));
}

namespace {
bool failNoDisplay(const std::string& why) {
  Log::warn(why);
  return false;
}
}  // namespace

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const WindowOptions& opts) {
  DisplayEnvironment display = displayEnvironment();
  if (auto missing = missingDisplay(display)) return failNoDisplay(*missing);
  const char* driverHint = std::getenv("SDL_RENDER_DRIVER");
  bool wantSoftware = opts.software || (driverHint && std::strcmp(driverHint, "software") == 0);
  // The software renderer draws into the window's framebuffer; left accelerated, SDL would load
  // the GL stack (tens of ms and MB at start) only to copy that framebuffer.
  if (wantSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Only the drivers of the displays the environment names: SDL would otherwise go on to ones that
  // draw nowhere, and have the Wayland library print a line of its own on the way.
  const std::string drivers = videoDriversToTry(display);
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (drivers.empty()) Log::warn("no video: ", SDL_GetError());
    else Log::warn(unreachableDisplay(display));
    return false;
  }
  ownsVideo_ = true;
  const char* video = SDL_GetCurrentVideoDriver();
  display.chosenDriver = video ? video : "";
  if (auto missing = missingDisplay(display)) return failNoDisplay(*missing);
  if (!wantSoftware && preferSoftwareRenderer()) {
    wantSoftware = true;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  int w, h;
  fitWindowSize(opts.screenWidth, opts.screenHeight, usable.w, usable.h, w, h);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  Uint32 placed = 0;
  remembered_ = opts.remembered;
  if (opts.remembered) fitRemembered(*opts.remembered, usable, w, h, x, y, placed);
  // Made for the renderer it gets: a GL renderer on a window made without GL would have SDL make
  // the window again, and the desktop would see it mapped, unmapped and mapped once more.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | placed | (wantSoftware ? 0 : SDL_WINDOW_OPENGL);
  window_ = SDL_CreateWindow("Lexi Maestro", x, y, w, h, flags);
  if (!window_) {
    Log::warn("cannot open the window: ", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  if (!wantSoftware) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::warn("no renderer: ", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

double SdlWindow::refreshMs() const {
  SDL_DisplayMode mode{};
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 0;
  return 1000.0 / mode.refresh_rate;
}

void SdlWindow::outputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void SdlWindow::pixelRatio(double& sx, double& sy) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  outputSize(pw, ph);
  sx = ww > 0 ? double(pw) / ww : 1;
  sy = wh > 0 ? double(ph) / wh : 1;
}

void SdlWindow::toggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::minimise() {
  if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace lm
