// Texture cache: variant lookup on disk, lazy decoding with SDL_image, one log line per bad file.
#include "platform/backends/sdl/canvas/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/scene/image_variants.h"
#include "platform/engine/log.h"
#include "platform/services/outside_files.h"

namespace lm {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string dataRoot)
    : renderer_(renderer), root_(std::move(dataRoot)) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    // Off screen there is no window to ask; the off-screen targets draw into ARGB8888.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    opaqueFormat_ = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (SDL_BITSPERPIXEL(opaqueFormat_) != 32 || SDL_ISPIXELFORMAT_INDEXED(opaqueFormat_)) opaqueFormat_ = 0;
  }
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [file, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
  }
  entries_.clear();
  resolved_.clear();
}

bool TextureCache::exists(const std::string& relPath) const {
  struct stat st {};
  return ::stat((root_ + "/" + relPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string TextureCache::resolve(const std::string& path, double pixelsPerUnit) const {
  return resolveImageVariant(path, pixelsPerUnit, [this](const std::string& p) { return exists(p); });
}

const TextureCache::Entry& TextureCache::image(const std::string& path, double pixelsPerUnit) {
  auto key = std::make_pair(std::string(imageSuffixFor(pixelsPerUnit)), path);
  auto it = resolved_.find(key);
  if (it == resolved_.end()) it = resolved_.emplace(key, resolve(path, pixelsPerUnit)).first;
  if (it->second.empty()) {
    static const Entry none;
    if (reported_.insert(path).second) Log::warn("image not found: ", path);
    return none;
  }
  return load(it->second, path);
}

const TextureCache::Entry& TextureCache::file(const std::string& path, int usedW, int usedH) {
  return load(path, path, usedW, usedH);
}

TextureCache::Decoded TextureCache::decode(const std::string& relPath, int usedW, int usedH) const {
  Decoded d;
  std::string full = root_ + "/" + relPath;
  // The header first: a forged size would have the decoder ask for gigabytes before it fails.
  if (std::optional<std::string> refused = refuseImage(full)) {
    SDL_SetError("refused before decoding: %s", refused->c_str());
    return d;
  }
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) return d;
  if (usedW > 0 && usedH > 0 && (usedW < s->w || usedH < s->h) && !s->format->palette) {
    // A view of the used area shares the pixels; the copy made from it holds only that area.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, std::min(usedW, s->w), std::min(usedH, s->h),
                                                           s->format->BitsPerPixel, s->pitch, s->format->format);
    SDL_Surface* crop = view ? SDL_ConvertSurface(view, s->format, 0) : nullptr;
    if (view) SDL_FreeSurface(view);
    if (crop) {
      SDL_FreeSurface(s);
      s = crop;
    }
  }
  Uint32 key = 0;
  d.opaque = !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette && SDL_GetColorKey(s, &key) != 0;
  if (d.opaque && opaqueFormat_ && s->format->format != opaqueFormat_) {
    if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, opaqueFormat_, 0)) {
      // Converted pixels of an image without alpha come out opaque; blending is set below anyway.
      SDL_FreeSurface(s);
      s = c;
    }
  }
  d.surface = s;
  return d;
}

TextureCache::Entry TextureCache::makeEntry(Decoded d) {
  Entry e;
  e.id = nextId_++;
  SDL_Surface* s = d.surface;
  if (!s) return e;
  e.width = s->w;
  e.height = s->h;
  e.opaque = d.opaque;
  e.texture = SDL_CreateTextureFromSurface(renderer_, s);
  if (e.texture && s->w <= keepPixelsUpTo && s->h <= keepPixelsUpTo)
    e.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  return e;
}

void TextureCache::adopt(const std::string& relPath, Decoded decoded) {
  if (entries_.count(relPath) || !decoded.surface) {
    if (decoded.surface) SDL_FreeSurface(decoded.surface);
    return;  // a file that failed is left to the draw that needs it, which reports it
  }
  entries_.emplace(relPath, makeEntry(decoded));
}

const TextureCache::Entry& TextureCache::load(const std::string& relPath, const std::string& logName, int usedW,
                                              int usedH) {
  auto it = entries_.find(relPath);
  if (it != entries_.end()) return it->second;
  Entry e = makeEntry(decode(relPath, usedW, usedH));
  if (!e.texture && reported_.insert(logName).second)
    Log::warn("cannot load image ", relPath, ": ", SDL_GetError());
  return entries_.emplace(relPath, e).first->second;
}

}  // namespace lm
