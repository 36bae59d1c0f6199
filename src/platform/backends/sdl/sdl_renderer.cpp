// Display tree drawing: transforms and opacity down the tree, masks as clip rectangles.
#include "platform/backends/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/display.h"
#include "platform/engine/text/bitmap_text.h"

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
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Engine& engine, std::string dataRoot)
    : renderer_(renderer), engine_(engine), textures_(renderer, std::move(dataRoot)), rotated_(renderer) {
  engine_.alerts.measure = [m = alerts_.measurer()](const std::string& text, double size) { return (*m)(text, size); };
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

SdlRenderer::~SdlRenderer() {
  if (shade_) SDL_DestroyTexture(shade_);
  dropDimmed();
}

Letterbox SdlRenderer::letterbox(int outW, int outH) const {
  return Letterbox::fit(engine_.contentWidth, engine_.contentHeight, outW, outH);
}

void SdlRenderer::render(int outW, int outH) {
  outW_ = outW;
  outH_ = outH;
  Letterbox lb = letterbox(outW, outH);
  scale_ = lb.scale;
  const AlertInfo* info = engine_.alerts.current();
  fromCache_ = info && copyDimmedScene(lb, outW, outH);
  if (!fromCache_) {
    drawScene(lb);
    if (info) dimScene(outW, outH);
  }
  if (!info) dropDimmed();  // its memory is not kept between alerts
  changesAtLastFrame_ = DisplayObject::changesMarked();
  framed_ = true;
  if (info)
    alerts_.draw(renderer_, *info, engine_.alerts.layout(), lb,
                 engine_.alerts.keyboardUsed() ? engine_.alerts.focusedButton() : 0);
}

void SdlRenderer::drawScene(const Letterbox& lb) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (engine_.stage) drawObject(*engine_.stage, lb.toPixels(), 1.0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
}

void SdlRenderer::dimScene(int outW, int outH) {
  // The dimming is a blit of the shade texture: a blended fill of the whole output costs the
  // software renderer several times more.
  if (!shade({0, 0, static_cast<float>(outW), static_cast<float>(outH)}, kAlertShade)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kAlertShade);
    SDL_RenderFillRect(renderer_, nullptr);
  }
}

SdlRenderer::DimmedScene SdlRenderer::dimmedKey() const {
  return {engine_.stage.get(), DisplayObject::changesMarked(), outW_, outH_, engine_.contentWidth,
          engine_.contentHeight};
}

void SdlRenderer::dropDimmed() {
  if (dimmed_) SDL_DestroyTexture(dimmed_);
  dimmed_ = nullptr;
  dimmedOf_ = {};
}

bool SdlRenderer::copyDimmedScene(const Letterbox& lb, int outW, int outH) {
  if (!dimmedFormat_ || outW <= 0 || outH <= 0) return false;
  DimmedScene key = dimmedKey();
  if (!dimmed_ || !(dimmedOf_ == key)) {
    // Nothing is kept while the scene is still moving.
    if (!framed_ || key.changes != changesAtLastFrame_) {
      dropDimmed();
      return false;
    }
    if (dimmed_ && (dimmedOf_.outW != outW || dimmedOf_.outH != outH)) dropDimmed();
    if (!dimmed_) dimmed_ = SDL_CreateTexture(renderer_, dimmedFormat_, SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!dimmed_ || SDL_SetRenderTarget(renderer_, dimmed_) != 0) {
      dropDimmed();
      dimmedFormat_ = 0;  // this renderer cannot; it draws every frame in full
      return false;
    }
    drawScene(lb);
    dimScene(outW, outH);
    SDL_SetRenderTarget(renderer_, nullptr);
    dimmedOf_ = key;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  SDL_SetTextureBlendMode(dimmed_, SDL_BLENDMODE_NONE);
  SDL_Rect all{0, 0, outW, outH};
  SDL_RenderCopy(renderer_, dimmed_, nullptr, &all);
  return true;
}

void SdlRenderer::drawObject(const DisplayObject& obj, const Affine& parentPx, double parentAlpha) {
  if (!obj.isVisible || obj.alpha <= 0) return;
  double alpha = parentAlpha * std::min(obj.alpha(), 1.0);
  Affine m = parentPx * obj.localTransform();
  if (auto* g = dynamic_cast<const Group*>(&obj)) drawGroup(*g, m, alpha);
  else if (auto* t = dynamic_cast<const TextObject*>(&obj)) drawText(*t, m, alpha);
  else if (auto* i = dynamic_cast<const ImageObject*>(&obj)) drawImage(*i, m, alpha);
  else if (auto* r = dynamic_cast<const RectObject*>(&obj)) drawRect(*r, m, alpha);
}

void SdlRenderer::drawGroup(const Group& group, const Affine& m, double alpha) {
  std::optional<SDL_Rect> outer = clip_;
  if (group.mask) {
    Rect r = m.mapRect(group.mask->localRect());
    SDL_Rect px{static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)), 0, 0};
    px.w = static_cast<int>(std::lround(r.right)) - px.x;
    px.h = static_cast<int>(std::lround(r.bottom)) - px.y;
    SDL_Rect inner = px;
    if (outer && !SDL_IntersectRect(&*outer, &px, &inner)) return;
    if (inner.w <= 0 || inner.h <= 0) return;  // nothing of the children can show
    clip_ = inner;
    SDL_RenderSetClipRect(renderer_, &inner);
  }
  for (const ObjectPtr& child : group.children()) drawObject(*child, m, alpha);
  if (group.mask) {
    clip_ = outer;
    SDL_RenderSetClipRect(renderer_, outer ? &*outer : nullptr);
  }
}

void SdlRenderer::drawImage(const ImageObject& img, const Affine& m, double alpha) {
  const TextureCache::Entry& e = textures_.image(img.path, scale_);
  if (!e.texture) return;
  SDL_Color c = modulate(img.tint, alpha);
  if (SDL_FRect dst; axisAligned(m, img.localBounds(), dst)) {
    // The software renderer rasterises triangles several times slower than it stretches a blit,
    // and most of the screen (the background above all) is unrotated images.
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    SDL_SetTextureBlendMode(e.texture, e.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return;
  }
  if (RotatedSprites::Blit b; e.pixels && rotated_.find(e.id, e.pixels, m, img.localBounds(), b)) {
    SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(b.texture, c.a);
    SDL_RenderCopy(renderer_, b.texture, nullptr, &b.dst);
    return;
  }
  batch_.add(m, img.localBounds(), {0, 0, 1, 1}, c);
  batch_.draw(renderer_, e.texture);
}

void SdlRenderer::drawRect(const RectObject& rect, const Affine& m, double alpha) {
  Color c = rect.fill;
  c.r = static_cast<std::uint8_t>(c.r * rect.tint->r / 255);
  c.g = static_cast<std::uint8_t>(c.g * rect.tint->g / 255);
  c.b = static_cast<std::uint8_t>(c.b * rect.tint->b / 255);
  c.a = static_cast<std::uint8_t>(c.a * rect.tint->a / 255);
  SDL_Color col = modulate(c, alpha);
  if (SDL_FRect dst; axisAligned(m, rect.localBounds(), dst)) {
    if (col.a < 255 && col.r == 0 && col.g == 0 && col.b == 0 && shade(dst, col.a)) return;
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  batch_.add(m, rect.localBounds(), {0, 0, 0, 0}, col);
  batch_.draw(renderer_, nullptr);
}

bool SdlRenderer::shade(const SDL_FRect& dst, std::uint8_t alpha) {
  if (!shade_ || shadeW_ < outW_ || shadeH_ < outH_) {
    if (shade_) SDL_DestroyTexture(shade_);
    shade_ = nullptr;
    shadeW_ = outW_;
    shadeH_ = outH_;
    // Made like every other texture, from a surface (a new RGB surface is all black).
    SDL_Surface* black = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_RGB888);
    if (!black) return false;
    shade_ = SDL_CreateTextureFromSurface(renderer_, black);
    SDL_FreeSurface(black);
    if (!shade_) return false;
  }
  // Whole pixels, clipped to the output, so that the blit copies pixel for pixel without stretching.
  SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), 0, 0};
  d.w = static_cast<int>(std::lround(dst.x + dst.w)) - d.x;
  d.h = static_cast<int>(std::lround(dst.y + dst.h)) - d.y;
  SDL_Rect out{0, 0, outW_, outH_};
  if (!SDL_IntersectRect(&d, &out, &d)) return true;
  SDL_Rect src{0, 0, d.w, d.h};
  SDL_SetTextureBlendMode(shade_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(shade_, alpha);
  SDL_RenderCopy(renderer_, shade_, &src, &d);
  return true;
}

const TextureCache::Entry& SdlRenderer::atlas(const Charset& charset, int page) {
  // Only the area the glyphs use is kept in memory; glyph boxes count from the top left corner,
  // so they stay where the descriptor says.
  const std::string& path = charset.atlasFor(page);
  if (textures_.has(path) || !charset.font) return textures_.file(path);
  AtlasArea used = usedAtlasArea(*charset.font, page);
  return textures_.file(path, used.width, used.height);
}

void SdlRenderer::drawText(const TextObject& text, const Affine& m, double alpha) {
  if (text.glyphs().empty()) return;
  SDL_Color colour = modulate(text.tint, alpha);
  // Each glyph from its own page's atlas: one batch per page the text uses, page 0 first.
  const std::vector<TextObject::Glyph>& glyphs = text.glyphs();
  int page = 0, lastPage = 0;
  for (const TextObject::Glyph& g : glyphs) lastPage = std::max(lastPage, g.page);
  for (; page <= lastPage; ++page) {
    if (std::none_of(glyphs.begin(), glyphs.end(), [page](const TextObject::Glyph& g) { return g.page == page; }))
      continue;
    const TextureCache::Entry& e = atlas(text.charset(), page);
    if (!e.texture || e.width <= 0 || e.height <= 0) continue;
    double iw = 1.0 / e.width, ih = 1.0 / e.height;
    for (const TextObject::Glyph& g : glyphs)
      if (g.page == page) batch_.add(m, g.dst, {g.sx * iw, g.sy * ih, (g.sx + g.sw) * iw, (g.sy + g.sh) * ih}, colour);
    batch_.draw(renderer_, e.texture);
  }
}

}  // namespace lm
