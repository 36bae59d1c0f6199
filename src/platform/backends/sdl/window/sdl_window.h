// The desktop window and its renderer: sized to fit the desktop, resizable, F11 fullscreen.
#pragma once
#include <SDL.h>

#include <optional>

#include "platform/backends/desktop/window_memory.h"

namespace lm {

struct WindowOptions {
  int screenWidth = 640, screenHeight = 960;  // the --screen size, shrunk to fit the desktop
  bool software = false;                       // skip the accelerated renderer altogether
  std::optional<WindowPlacement> remembered;   // where the window was last time, if known
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts the video subsystem, opens "Lexi Maestro" and a renderer: accelerated with vsync when
  // the system has one, else software. False (one line on stderr) when no window can be had.
  bool open(const WindowOptions& opts);
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }
  // How long the display the window is on shows each picture, in ms; 0 when it does not say.
  double refreshMs() const;
  void outputSize(int& w, int& h) const;
  // Window coordinates (mouse events) to output pixels, for high-density displays.
  void pixelRatio(double& sx, double& sy) const;
  // The placement the window was opened with, from the last launch.
  const std::optional<WindowPlacement>& remembered() const { return remembered_; }
  void toggleFullscreen();
  void minimise();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false, vsync_ = false, ownsVideo_ = false;
  std::optional<WindowPlacement> remembered_;
};

// The initial window size: the screen size scaled down uniformly until it fits usable (w x h).
void fitWindowSize(int screenW, int screenH, int usableW, int usableH, int& w, int& h);

}  // namespace lm
