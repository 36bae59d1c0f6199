// A canvas on an SDL_Renderer (a window's, or a software one drawing into memory): images as
// textures, rectangles as fills, glyphs as geometry, masks as clip rectangles, alerts with SDL_ttf.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/sdl/canvas/alert_painter.h"
#include "platform/backends/sdl/canvas/quads.h"
#include "platform/backends/sdl/canvas/rotated_sprites.h"
#include "platform/backends/sdl/canvas/texture_cache.h"
#include "platform/backends/sdl/canvas/texture_preload.h"
#include "platform/draw/canvas.h"

namespace lm {

class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, std::string dataRoot);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  bool begin(const Frame& frame) override;
  void image(const std::string& path, const Affine& m, const Rect& local, Color colour) override;
  void rect(const Affine& m, const Rect& local, Color colour) override;
  void glyphs(const Charset& charset, int page, const std::vector<TextObject::Glyph>& glyphs, const Affine& m,
              Color colour) override;
  void clip(const std::optional<PixelRect>& rect) override;
  void alert(const AlertInfo& info, const AlertLayout& layout, int focusedButton) override;
  void end() override;
  // Decodes every atlas and image on a worker thread; they become textures on the event thread,
  // as posted events, long before a tap can ask for them.
  void warmUp(const Charsets& charsets, EventQueue& queue) override;

  TextureCache& textures() { return textures_; }
  // Whether the last frame's scene beneath an alert was copied from the picture kept of it.
  bool sceneFromCache() const { return fromCache_; }

 private:
  void clearScene();  // black, no clip, blending on
  void dimScene();
  void copyDimmed();
  bool startDimmed();  // drawing goes into the picture kept of the scene
  const TextureCache::Entry& atlas(const Charset& charset, int page);
  bool shade(const SDL_FRect& dst, std::uint8_t alpha);
  static constexpr std::uint8_t kAlertShade = 128;  // the alert's dimming, as the alpha of a black layer

  SDL_Renderer* renderer_;
  TextureCache textures_;
  AlertPainter alerts_;
  QuadBatch batch_;
  RotatedSprites rotated_;
  Frame frame_;
  // An opaque black texture of the output's size: a translucent black rectangle (the backdrop over
  // a solved puzzle) is blitted from it with an alpha modulation, which the software renderer does
  // several times faster than a blended fill of the same pixels.
  SDL_Texture* shade_ = nullptr;
  int shadeW_ = 0, shadeH_ = 0;

  // While an alert is up over a scene that stands still, the dimmed scene is drawn once into a
  // texture of the output's own format and copied from it unblended, so that a frame with an
  // alert costs a copy and the panel. Only in software: elsewhere blending costs next to nothing.
  struct DimmedScene {
    const void* scene = nullptr;
    std::uint64_t changes = 0;  // DisplayObject::changesMarked() when it was drawn
    int outW = 0, outH = 0;
    double scale = 0, offsetX = 0, offsetY = 0;  // the letterbox: the content's size with the output's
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
  bool framed_ = false, fromCache_ = false, intoDimmed_ = false;
  std::unique_ptr<TexturePreload> preload_;  // holds the cache weakly: it goes first
};

}  // namespace lm
