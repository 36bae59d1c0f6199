// Texture cache: variant lookup on disk, lazy decoding with SDL_image, one log line per bad file.
#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/engine/image_variants.h"

namespace lm {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string dataRoot)
    : renderer_(renderer), root_(std::move(dataRoot)) {}

TextureCache::~TextureCache() { clear(); }

// References handed out by image() and file() dangle after this. reported_ and nextId_ are kept,
// so a bad file is not logged again and ids are not reused.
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

// The search only goes down in size, from @4x to @2x to the plain file, so a scale that asks for
// @2x never picks up an @4x file. Empty means none exists.
std::string TextureCache::resolve(const std::string& path, double pixelsPerUnit) const {
  std::string suffix = imageSuffixFor(pixelsPerUnit);
  if (suffix == "@4x") {
    if (auto p = variantPath(path, "@4x"); exists(p)) return p;
    suffix = "@2x";
  }
  if (suffix == "@2x") {
    if (auto p = variantPath(path, "@2x"); exists(p)) return p;
  }
  return exists(path) ? path : std::string();
}

const TextureCache::Entry& TextureCache::image(const std::string& path, double pixelsPerUnit) {
  // Keyed by suffix rather than by the exact scale, so scales that share a suffix share one disk
  // lookup. A miss is stored as an empty string, so a file added later is not noticed until
  // clear().
  auto key = std::make_pair(std::string(imageSuffixFor(pixelsPerUnit)), path);
  auto it = resolved_.find(key);
  if (it == resolved_.end()) it = resolved_.emplace(key, resolve(path, pixelsPerUnit)).first;
  if (it->second.empty()) {
    static const Entry none;
    if (reported_.insert(path).second) std::fprintf(stderr, "lexi-maestro: image not found: %s\n", path.c_str());
    return none;
  }
  return load(it->second, path);
}

const TextureCache::Entry& TextureCache::file(const std::string& path) { return load(path, path); }

const TextureCache::Entry& TextureCache::load(const std::string& relPath, const std::string& logName) {
  // Entries are keyed by the file finally chosen, so two suffixes that fall back to the same file
  // share one texture.
  auto it = entries_.find(relPath);
  if (it != entries_.end()) return it->second;
  Entry e;
  std::string full = root_ + "/" + relPath;
  if (SDL_Surface* s = IMG_Load(full.c_str())) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    Uint32 key = 0;
    // SDL_GetColorKey returns nonzero when the surface has no colour key. An image counts as
    // opaque only without an alpha channel, palette or key; a paletted one is ruled out because
    // its colours may carry alpha.
    e.opaque = !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette && SDL_GetColorKey(s, &key) != 0;
    // Both sides must fit the limit for a copy in memory to be kept; for larger images pixels
    // stays unset.
    if (e.texture && s->w <= keepPixelsUpTo && s->h <= keepPixelsUpTo)
      e.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    e.id = nextId_++;
    SDL_FreeSurface(s);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
  }
  if (!e.texture && reported_.insert(logName).second)
    std::fprintf(stderr, "lexi-maestro: cannot load image %s: %s\n", relPath.c_str(), SDL_GetError());
  // A failed load is stored as well, without a texture, so the file is not decoded again on each
  // request.
  return entries_.emplace(relPath, e).first->second;
}

}  // namespace lm
