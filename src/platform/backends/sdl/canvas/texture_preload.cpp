// Decoding ahead on a worker thread; textures are made on the event thread from posted events.
#include "platform/backends/sdl/canvas/texture_preload.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/scene/image_variants.h"

namespace lm {

std::vector<PreloadFile> filesToPreload(const TextureCache& cache, const Charsets& charsets, const std::string& dataRoot,
                                        double pixelsPerUnit) {
  std::vector<PreloadFile> out;
  std::set<std::string> seen;
  auto add = [&](PreloadFile f) {
    if (f.relPath.empty() || cache.has(f.relPath) || !seen.insert(f.relPath).second) return;
    out.push_back(std::move(f));
  };
  for (const std::string& name : charsets.names()) {
    const Charset* cs = charsets.find(name);
    if (!cs || !cs->font) continue;
    for (std::size_t page = 0; page < std::max<std::size_t>(1, cs->atlasPaths.size()); ++page) {
      AtlasArea used = usedAtlasArea(*cs->font, static_cast<int>(page));
      add({cs->atlasFor(static_cast<int>(page)), used.width, used.height});
    }
  }
  std::error_code ec;
  std::vector<std::string> images;
  for (const auto& entry : std::filesystem::directory_iterator(dataRoot + "/images", ec)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png" || name.find('@') != std::string::npos || name == "icon.png") continue;
    // A mask is drawn as the clip rectangle of its size: its pixels are never read.
    if (name.size() >= 8 && name.compare(name.size() - 8, 8, "mask.png") == 0) continue;
    images.push_back("images/" + name);
  }
  std::sort(images.begin(), images.end());
  for (const std::string& image : images) add({cache.resolve(image, pixelsPerUnit)});
  return out;
}

struct TexturePreload::Shared {
  TextureCache* cache;
  EventQueue* queue;
  std::vector<PreloadFile> files;
  std::atomic<bool> stop{false};
  std::thread worker;
};

namespace {

// A decoded surface on its way to the event thread, freed unless the cache adopts it.
struct Pending {
  TextureCache::Decoded d;
  Pending() = default;
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  ~Pending() {
    if (d.surface) SDL_FreeSurface(d.surface);
  }
};

}  // namespace

TexturePreload::TexturePreload(TextureCache& cache, EventQueue& queue, std::vector<PreloadFile> files)
    : shared_(std::make_shared<Shared>()) {
  shared_->cache = &cache;
  shared_->queue = &queue;
  shared_->files = std::move(files);
  std::weak_ptr<Shared> weak = shared_;
  Shared* s = shared_.get();
  s->worker = std::thread([s, weak] {
    // SDL keeps an error buffer for every thread that sets an error (decoding does); a thread
    // SDL did not start must free it itself before it ends.
    struct FreeSdlThreadData {
      ~FreeSdlThreadData() { SDL_TLSCleanup(); }
    } freeOnExit;
    for (const PreloadFile& f : s->files) {
      if (s->stop) return;
      auto decoded = std::make_shared<Pending>();
      decoded->d = s->cache->decode(f.relPath, f.usedW, f.usedH);
      // The texture is made on the event thread; the surface is freed if nobody is left to take
      // it, also when the queue is dropped with the task still in it.
      s->queue->post([weak, decoded, path = f.relPath] {
        if (auto alive = weak.lock()) alive->cache->adopt(path, std::exchange(decoded->d, {}));
      });
    }
    // The decoded pixels were copied into textures and freed; what the allocator kept of them
    // (this thread's arena above all) goes back to the system.
    s->queue->post([] { malloc_trim(0); });
  });
}

TexturePreload::~TexturePreload() {
  shared_->stop = true;
  if (shared_->worker.joinable()) shared_->worker.join();
}

}  // namespace lm
