// Draws an engine's display tree and its current alert into an SDL_Renderer, letterboxed.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/backends/sdl/alert_painter.h"
#include "platform/engine/letterbox.h"
#include "platform/backends/sdl/quads.h"
#include "platform/backends/sdl/rotated_sprites.h"
#include "platform/backends/sdl/texture_cache.h"

namespace lm {

class SdlRenderer {
 public:
  // Installs the alert text measurer on engine.alerts (it stays usable after this is gone).
  SdlRenderer(SDL_Renderer* renderer, Engine& engine, std::string dataRoot);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to black and draws the stage, then the alert on screen, for an output of outW x outH.
  void render(int outW, int outH);
  Letterbox letterbox(int outW, int outH) const;
  TextureCache& textures() { return textures_; }

 private:
  void drawObject(const DisplayObject& obj, const Affine& parentPx, double parentAlpha);
  void drawImage(const ImageObject& img, const Affine& m, double alpha);
  void drawRect(const RectObject& rect, const Affine& m, double alpha);
  void drawText(const TextObject& text, const Affine& m, double alpha);
  void drawGroup(const Group& group, const Affine& m, double alpha);
  const TextureCache::Entry& atlas(const Charset& charset, int page);
  static constexpr std::uint8_t kAlertShade = 128;  // the alert's dimming, as the alpha of a black layer

  SDL_Renderer* renderer_;
  Engine& engine_;
  TextureCache textures_;
  AlertPainter alerts_;
  QuadBatch batch_;
  RotatedSprites rotated_;
  double scale_ = 1;
  std::optional<SDL_Rect> clip_;  // the clip in force, pixels
  // An opaque black texture of the output's size: a translucent black rectangle (the backdrop over
  // a solved puzzle) is blitted from it with an alpha modulation, which the software renderer does
  // several times faster than a blended fill of the same pixels.
  SDL_Texture* shade_ = nullptr;
  int shadeW_ = 0, shadeH_ = 0;
  int outW_ = 0, outH_ = 0;
  bool shade(const SDL_FRect& dst, std::uint8_t alpha);
};

}  // namespace lm
