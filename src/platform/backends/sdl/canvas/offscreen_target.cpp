// Off-screen target: ARGB8888 surface, software renderer, PNG screenshots.
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/backends/sdl/canvas/png_file.h"
#include "platform/engine/log.h"

#include <cstdio>

#include "platform/draw/draw_walk.h"
#include "platform/engine/log.h"

namespace lm {

// Draws engine frames into a plain memory surface and reads them back as pixels or a PNG. The
// surface backs the renderer and the renderer backs the canvas, so they are created in that order
// and released in reverse. If creation fails, the object still exists but ok() is false, and
// drawing and writing do nothing.
OffscreenTarget::OffscreenTarget(int width, int height, const Engine& engine, std::string dataRoot)
    : engine_(engine), width_(width), height_(height) {
  // SDL_image and SDL_ttf need no subsystem; the software renderer draws into plain memory.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::warn("cannot create the off-screen renderer: ", SDL_GetError());
    return;
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_, std::move(dataRoot));
}

OffscreenTarget::~OffscreenTarget() {
  canvas_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::render() {
  if (!ok()) return;
  drawFrame(engine_, *canvas_, width_, height_);
  // SDL may queue draw commands; flushing puts them into the surface before its memory is read
  // directly.
  SDL_RenderFlush(renderer_);
}

bool OffscreenTarget::screenshot(const std::string& path) {
  render();
  return writePng(path);
}

bool OffscreenTarget::writePng(const std::string& path) {
  if (!ok()) return false;
  std::string why;
  if (!writeSurfacePng(surface_, path, &why)) {
    Log::warn("cannot write ", path, ": ", why);
    return false;
  }
  return true;
}

std::uint32_t OffscreenTarget::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_RenderFlush(renderer_);
  // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes and
  // only then indexed as 32-bit pixels.
  auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace lm
