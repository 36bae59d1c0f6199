// Headless drawing: a fixed-format surface with the software renderer, no window, PNG output.
#pragma once
#include <memory>
#include <string>

#include "platform/backends/sdl/canvas/sdl_canvas.h"

namespace lm {

class Engine;

class OffscreenTarget {
 public:
  // width x height pixels (the --screen size); data root is where images/ and fonts/ are.
  OffscreenTarget(int width, int height, const Engine& engine, std::string dataRoot);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  void render();                             // draws the engine's current frame
  bool screenshot(const std::string& path);  // renders, then writes the frame as PNG
  bool writePng(const std::string& path);    // writes what was last rendered
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel at (x, y) of the last frame as 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  SdlCanvas& canvas() { return *canvas_; }

 private:
  const Engine& engine_;
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace lm
