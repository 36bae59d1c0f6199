// Floor replay: one switch per logged call, straight into SDL.
#include "bench/scene_frames/floor_replay.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>

namespace lm::bench {

// Rebuilds a log's textures in a software renderer of its own and plays logged frames back through
// plain SDL calls. The constructor makes the surface, the renderer and then the textures in log
// order, so that a logged texture id is directly an index into textures_. replay and replayTimed
// both go through play, which issues one call at a time, and the result lands in surface_, where
// pixel and writePng read it. Renderer and texture state carries over from one replay to the next.
// Check ok() before replaying.
FloorTarget::FloorTarget(int width, int height, const DrawLog& log) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    std::fprintf(stderr, "scene-frames: cannot create the floor's renderer: %s\n", SDL_GetError());
    return;
  }
  for (const LoggedTexture& lt : log.textures) {
    SDL_Texture* t = lt.pixels ? SDL_CreateTextureFromSurface(renderer_, lt.pixels) : nullptr;
    if (t) {
      SDL_SetTextureBlendMode(t, lt.blend);
      SDL_SetTextureScaleMode(t, lt.scale);
      SDL_SetTextureColorMod(t, lt.r, lt.g, lt.b);
      SDL_SetTextureAlphaMod(t, lt.a);
    }
    // A texture that could not be made is stored as null, because skipping it would shift the ids
    // of those after it.
    textures_.push_back(t);
  }
}

FloorTarget::~FloorTarget() {
  // Textures go before the renderer they belong to, and the surface goes last because the renderer
  // draws into it.
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void FloorTarget::replay(const LoggedFrame& f) {
  for (const DrawCall& c : f.calls) play(f, c);
}

void FloorTarget::replayTimed(const LoggedFrame& f, const std::function<void(std::size_t, double)>& perCall) {
  for (std::size_t i = 0; i < f.calls.size(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    play(f, f.calls[i]);
    // SDL may queue draw calls, so the flush is inside the timed span to charge the drawing to
    // this call and not to a later one.
    SDL_RenderFlush(renderer_);
    perCall(i, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
}

void FloorTarget::play(const LoggedFrame& f, const DrawCall& c) {
  SDL_Renderer* r = renderer_;
  switch (c.op) {
    case Op::Clear: SDL_RenderClear(r); break;
    case Op::ClipRect: SDL_RenderSetClipRect(r, &c.rect); break;
    case Op::ClipNone: SDL_RenderSetClipRect(r, nullptr); break;
    case Op::DrawBlend: SDL_SetRenderDrawBlendMode(r, c.blend); break;
    case Op::DrawColor: SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a); break;
    case Op::FillRectF: SDL_RenderFillRectF(r, &c.frect); break;
    case Op::FillRect: SDL_RenderFillRect(r, &c.rect); break;
    case Op::CopyF: SDL_RenderCopyF(r, texture(c.texture), c.hasSrc ? &c.src : nullptr, &c.frect); break;
    case Op::Copy: SDL_RenderCopy(r, texture(c.texture), c.hasSrc ? &c.src : nullptr, &c.rect); break;
    case Op::Geometry:
      // Moves the shared arrays to this call's part; a call logged without indices gets null, and
      // SDL then takes the vertices in order.
      SDL_RenderGeometry(r, texture(c.texture), f.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                         c.indexCount ? f.indices.data() + c.firstIndex : nullptr, static_cast<int>(c.indexCount));
      break;
    case Op::TexColorMod:
      // A logged id of -1 gives null here, and the setter is then skipped.
      if (SDL_Texture* t = texture(c.texture)) SDL_SetTextureColorMod(t, c.colour.r, c.colour.g, c.colour.b);
      break;
    case Op::TexAlphaMod:
      if (SDL_Texture* t = texture(c.texture)) SDL_SetTextureAlphaMod(t, c.colour.a);
      break;
    case Op::TexBlend:
      if (SDL_Texture* t = texture(c.texture)) SDL_SetTextureBlendMode(t, c.blend);
      break;
    case Op::Flush: SDL_RenderFlush(r); break;
  }
}

std::uint32_t FloorTarget::pixel(int x, int y) const {
  // Outside the surface, or without one, the result is 0, which is also what a fully transparent
  // black pixel gives.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Pitch is in bytes and may include padding, so the row is found in bytes before reading 32-bit
  // pixels. With a pitch of 2560, row 2 starts at byte 5120.
  auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace lm::bench

namespace lm::bench {

bool FloorTarget::writePng(const std::string& path) const {
  return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace lm::bench
