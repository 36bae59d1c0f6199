// The SDL canvas: unrotated images and rectangles take the renderer's rectangle paths, the rest
// goes as geometry; the scene beneath a still alert is kept in a texture in software.
#include "platform/backends/sdl/canvas/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/display.h"

namespace lm {

namespace {
// An unrotated, unflipped quad: its pixel rectangle, for the renderer's rectangle paths.
bool axisAligned(const Affine& m, const Rect& local, SDL_FRect& out) {
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  Point tl = m.apply({local.left, local.top}), br = m.apply({local.right, local.bottom});
  out = {static_cast<float>(tl.x), static_cast<float>(tl.y), static_cast<float>(br.x - tl.x),
         static_cast<float>(br.y - tl.y)};
  return true;
}

SDL_Color sdlColour(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string dataRoot)
    : renderer_(renderer), textures_(renderer, std::move(dataRoot)), rotated_(renderer) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      SDL_RenderTargetSupported(renderer_)) {
    // Off screen there is no window to ask; the off-screen targets draw into ARGB8888. The copy
    // is a plain memory copy only when both sides have one format.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    dimmedFormat_ = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (SDL_BITSPERPIXEL(dimmedFormat_) != 32 || SDL_ISPIXELFORMAT_INDEXED(dimmedFormat_)) dimmedFormat_ = 0;
  }
}

SdlCanvas::~SdlCanvas() {
  if (shade_) SDL_DestroyTexture(shade_);
  dropDimmed();
}

bool SdlCanvas::begin(const Frame& frame) {
  frame_ = frame;
  intoDimmed_ = false;
  fromCache_ = false;
  if (frame.alertUp && dimmedFormat_ && frame.outW > 0 && frame.outH > 0) {
    if (dimmed_ && dimmedOf_ == dimmedKey()) {
      copyDimmed();
      return false;
    }
    // Nothing is kept while the scene is still moving.
    if (framed_ && frame.changes == changesAtLastFrame_) {
      intoDimmed_ = startDimmed();
    } else {
      dropDimmed();
    }
  }
  clearScene();
  return true;
}

void SdlCanvas::clearScene() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::dimScene() {
  // The dimming is a blit of the shade texture: a blended fill of the whole output costs the
  // software renderer several times more.
  if (!shade({0, 0, static_cast<float>(frame_.outW), static_cast<float>(frame_.outH)}, kAlertShade)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kAlertShade);
    SDL_RenderFillRect(renderer_, nullptr);
  }
}

SdlCanvas::DimmedScene SdlCanvas::dimmedKey() const {
  const Letterbox& lb = frame_.letterbox;
  return {frame_.scene, frame_.changes, frame_.outW, frame_.outH, lb.scale, lb.offsetX, lb.offsetY};
}

void SdlCanvas::dropDimmed() {
  if (dimmed_) SDL_DestroyTexture(dimmed_);
  dimmed_ = nullptr;
  dimmedOf_ = {};
}

bool SdlCanvas::startDimmed() {
  if (dimmed_ && (dimmedOf_.outW != frame_.outW || dimmedOf_.outH != frame_.outH)) dropDimmed();
  if (!dimmed_) dimmed_ = SDL_CreateTexture(renderer_, dimmedFormat_, SDL_TEXTUREACCESS_TARGET, frame_.outW, frame_.outH);
  if (!dimmed_ || SDL_SetRenderTarget(renderer_, dimmed_) != 0) {
    dropDimmed();
    dimmedFormat_ = 0;  // this renderer cannot; it draws every frame in full
    return false;
  }
  return true;
}

void SdlCanvas::copyDimmed() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(dimmed_, SDL_BLENDMODE_NONE);
  SDL_Rect all{0, 0, frame_.outW, frame_.outH};
  SDL_RenderCopy(renderer_, dimmed_, nullptr, &all);
  fromCache_ = true;
}

void SdlCanvas::alert(const AlertInfo& info, const AlertLayout& layout, int focusedButton) {
  if (!fromCache_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    dimScene();
  }
  if (intoDimmed_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    dimmedOf_ = dimmedKey();
    intoDimmed_ = false;
    copyDimmed();
  }
  alerts_.draw(renderer_, info, layout, frame_.letterbox, focusedButton);
}

void SdlCanvas::end() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!frame_.alertUp) dropDimmed();  // its memory is not kept between alerts
  changesAtLastFrame_ = DisplayObject::changesMarked();
  framed_ = true;
}

void SdlCanvas::warmUp(const Charsets& charsets, EventQueue& queue) {
  if (preload_) return;
  preload_ = std::make_unique<TexturePreload>(
      textures_, queue, filesToPreload(textures_, charsets, textures_.root(), frame_.letterbox.scale));
}

void SdlCanvas::clip(const std::optional<PixelRect>& rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::image(const std::string& path, const Affine& m, const Rect& local, Color colour) {
  const TextureCache::Entry& e = textures_.image(path, frame_.letterbox.scale);
  if (!e.texture) return;
  SDL_Color c = sdlColour(colour);
  if (SDL_FRect dst; axisAligned(m, local, dst)) {
    // The software renderer rasterises triangles several times slower than it stretches a blit,
    // and most of the screen (the background above all) is unrotated images.
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    SDL_SetTextureBlendMode(e.texture, e.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return;
  }
  if (RotatedSprites::Blit b; e.pixels && rotated_.find(e.id, e.pixels, m, local, b)) {
    SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(b.texture, c.a);
    SDL_RenderCopy(renderer_, b.texture, nullptr, &b.dst);
    return;
  }
  batch_.add(m, local, {0, 0, 1, 1}, c);
  batch_.draw(renderer_, e.texture);
}

void SdlCanvas::rect(const Affine& m, const Rect& local, Color colour) {
  SDL_Color col = sdlColour(colour);
  if (SDL_FRect dst; axisAligned(m, local, dst)) {
    if (col.a < 255 && col.r == 0 && col.g == 0 && col.b == 0 && shade(dst, col.a)) return;
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  batch_.add(m, local, {0, 0, 0, 0}, col);
  batch_.draw(renderer_, nullptr);
}

bool SdlCanvas::shade(const SDL_FRect& dst, std::uint8_t alpha) {
  const int outW = frame_.outW, outH = frame_.outH;
  if (!shade_ || shadeW_ < outW || shadeH_ < outH) {
    if (shade_) SDL_DestroyTexture(shade_);
    shade_ = nullptr;
    shadeW_ = outW;
    shadeH_ = outH;
    // Made like every other texture, from a surface (a new RGB surface is all black).
    SDL_Surface* black = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGB888);
    if (!black) return false;
    shade_ = SDL_CreateTextureFromSurface(renderer_, black);
    SDL_FreeSurface(black);
    if (!shade_) return false;
  }
  // Whole pixels, clipped to the output, so that the blit copies pixel for pixel without stretching.
  SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), 0, 0};
  d.w = static_cast<int>(std::lround(dst.x + dst.w)) - d.x;
  d.h = static_cast<int>(std::lround(dst.y + dst.h)) - d.y;
  SDL_Rect out{0, 0, outW, outH};
  if (!SDL_IntersectRect(&d, &out, &d)) return true;
  SDL_Rect src{0, 0, d.w, d.h};
  SDL_SetTextureBlendMode(shade_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(shade_, alpha);
  SDL_RenderCopy(renderer_, shade_, &src, &d);
  return true;
}

const TextureCache::Entry& SdlCanvas::atlas(const Charset& charset, int page) {
  // Only the area the glyphs use is kept in memory; glyph boxes count from the top left corner,
  // so they stay where the descriptor says.
  const std::string& path = charset.atlasFor(page);
  if (textures_.has(path) || !charset.font) return textures_.file(path);
  AtlasArea used = usedAtlasArea(*charset.font, page);
  return textures_.file(path, used.width, used.height);
}

void SdlCanvas::glyphs(const Charset& charset, int page, const std::vector<TextObject::Glyph>& glyphs,
                       const Affine& m, Color colour) {
  const TextureCache::Entry& e = atlas(charset, page);
  if (!e.texture || e.width <= 0 || e.height <= 0) return;
  double iw = 1.0 / e.width, ih = 1.0 / e.height;
  SDL_Color c = sdlColour(colour);
  for (const TextObject::Glyph& g : glyphs)
    if (g.page == page) batch_.add(m, g.dst, {g.sx * iw, g.sy * ih, (g.sx + g.sw) * iw, (g.sy + g.sh) * ih}, c);
  batch_.draw(renderer_, e.texture);
}

}  // namespace lm
