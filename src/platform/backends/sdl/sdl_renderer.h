// Draws an engine's display tree and its current alert into an SDL_Renderer, letterboxed.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/backends/sdl/alert_painter.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/letterbox.h"
#include "platform/backends/sdl/quads.h"
#include "platform/backends/sdl/rotated_sprites.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/engine/text/bitmap_text.h"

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
  // Whether the last frame's scene beneath an alert was copied from the picture kept of it.
  bool sceneFromCache() const { return fromCache_; }

 private:
  void drawObject(const DisplayObject& obj, const Affine& parentPx, double parentAlpha);
  void drawImage(const ImageObject& img, const Affine& m, double alpha);
  void drawRect(const RectObject& rect, const Affine& m, double alpha);
  void drawText(const TextObject& text, const Affine& m, double alpha);
  void drawGroup(const Group& group, const Affine& m, double alpha);
  void drawScene(const Letterbox& lb);  // clears the output, draws the stage
  void dimScene(int outW, int outH);
  bool copyDimmedScene(const Letterbox& lb, int outW, int outH);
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

  // While an alert is up over a scene that stands still, the dimmed scene is drawn once into a
  // texture of the output's own format and copied from it unblended, so that a frame with an
  // alert costs a copy and the panel. Only in software: elsewhere blending costs next to nothing.
  struct DimmedScene {
    const DisplayObject* stage = nullptr;
    std::uint64_t changes = 0;  // DisplayObject::changesMarked() when it was drawn
    int outW = 0, outH = 0;
    double contentW = 0, contentH = 0;
    bool operator==(const DimmedScene&) const = default;
  };
  DimmedScene dimmedKey() const;
  void dropDimmed();
  std::uint32_t dimmedFormat_ = 0;  // 0: no such cache on this renderer
  SDL_Texture* dimmed_ = nullptr;
  DimmedScene dimmedOf_;
  // The changes count at the previous frame: the cache is made only once the scene has stood
  // still for a frame, so a scene that moves beneath an alert does not pay for it every frame.
  std::uint64_t changesAtLastFrame_ = 0;
  bool framed_ = false, fromCache_ = false;
};

}  // namespace lm
