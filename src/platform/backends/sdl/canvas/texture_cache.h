// Image files decoded into textures of one renderer, with @2x/@4x variant choice: on first draw,
// or ahead of it from surfaces decoded on another thread (see texture_preload.h).
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lm {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::string dataRoot);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr: missing or undecodable, draws nothing
    int width = 0, height = 0;
    bool opaque = false;  // no alpha channel: drawn without blending when fully opaque
    // For small images, their pixels as ARGB8888, kept for making rotated copies; else nullptr.
    SDL_Surface* pixels = nullptr;
    std::uint64_t id = 0;  // tells loads apart even when the cache has been cleared
  };
  static constexpr int keepPixelsUpTo = 256;  // side, in pixels
  // The image as the game names it, at the variant for pixelsPerUnit: the chosen variant if its
  // file exists, else @2x, else the plain file. A file that cannot be had is logged once.
  const Entry& image(const std::string& path, double pixelsPerUnit);
  // A file used exactly as named (font atlases). With a used area, only its top left usedW x
  // usedH pixels are kept (an atlas whose glyphs fill part of it); the entry's size is that area.
  const Entry& file(const std::string& path, int usedW = 0, int usedH = 0);
  bool has(const std::string& relPath) const { return entries_.count(relPath) != 0; }

  // Decoding apart from texture making, so it can run on any thread: the file's pixels, cropped
  // to the used area and, when opaque, in the format the cache keeps opaque images in.
  struct Decoded {
    SDL_Surface* surface = nullptr;  // nullptr: missing or undecodable
    bool opaque = false;
  };
  Decoded decode(const std::string& relPath, int usedW = 0, int usedH = 0) const;
  // Makes the texture of a file decoded elsewhere (and frees the surface); a file already in the
  // cache keeps its entry.
  void adopt(const std::string& relPath, Decoded decoded);
  // Which file image() would decode, relative to the data root; empty when none exists.
  std::string resolve(const std::string& path, double pixelsPerUnit) const;
  const std::string& root() const { return root_; }
  void clear();

 private:
  const Entry& load(const std::string& relPath, const std::string& logName, int usedW = 0, int usedH = 0);
  Entry makeEntry(Decoded decoded);
  bool exists(const std::string& relPath) const;
  SDL_Renderer* renderer_;
  std::string root_;
  std::map<std::pair<std::string, std::string>, std::string> resolved_;  // (suffix, path) -> file
  std::map<std::string, Entry> entries_;                                  // by file
  std::set<std::string> reported_;
  std::uint64_t nextId_ = 1;
  // In software, an opaque image stored in the output's own pixel format is copied with a plain
  // memory copy instead of being converted pixel by pixel on every draw (the background is most
  // of the screen). 0: let SDL choose.
  std::uint32_t opaqueFormat_ = 0;
};

}  // namespace lm
