// Decoding ahead: the images and font atlases that later screens draw are decoded on a worker
// thread once the first frame is up, and become textures on the event thread one at a time, so
// no screen change waits for a PNG decoder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/canvas/texture_cache.h"

namespace lm {

class Charsets;
class EventQueue;

struct PreloadFile {
  std::string relPath;   // as the cache keys it (the variant's own file name)
  int usedW = 0, usedH = 0;  // the used area of an atlas, else 0
};

// What the game may draw: the atlas of every registered charset (its used area), then every image
// under images/ at the variant for pixelsPerUnit, except the desktop icon, which only the desktop
// shows, and masks, which are drawn as clip rectangles. Files the cache already holds are left out.
std::vector<PreloadFile> filesToPreload(const TextureCache& cache, const Charsets& charsets, const std::string& dataRoot,
                                        double pixelsPerUnit);

class TexturePreload {
 public:
  // Starts decoding at once. Each decoded file is handed to the cache through the event queue;
  // files the cache has meanwhile loaded itself are dropped.
  TexturePreload(TextureCache& cache, EventQueue& queue, std::vector<PreloadFile> files);
  ~TexturePreload();  // stops after the file being decoded; what is left undecoded is left out
  TexturePreload(const TexturePreload&) = delete;
  TexturePreload& operator=(const TexturePreload&) = delete;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace lm
