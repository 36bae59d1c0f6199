// Pre-rotated copies of small sprites at quantised angles, so a spinning particle is one blit.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <tuple>

#include "platform/engine/scene/geometry.h"

namespace lm {

// The software renderer rasterises a rotated, blended quad pixel by pixel through its slowest path,
// while an unscaled blended blit of the same pixels has a tuned loop. Rotating once per angle step
// and sprite size, then blitting, keeps a burst of spinning stars cheap. Sampling is nearest, as
// the renderer's own triangles sample, so the stars look the same.
class RotatedSprites {
 public:
  static constexpr int angleSteps = 256;  // 1.4 degrees: under a pixel at the tips of a 128 px sprite
  static constexpr int maxSide = 256;     // larger sprites (or drawn larger) go through geometry
  static constexpr std::size_t byteBudget = 16u << 20;

  explicit RotatedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RotatedSprites() { clear(); }
  RotatedSprites(const RotatedSprites&) = delete;
  RotatedSprites& operator=(const RotatedSprites&) = delete;

  struct Blit {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};  // whole pixels, the texture's own size
  };
  // The sprite whose pixels are source (ARGB8888), drawn over local by m, as a pre-rotated copy
  // and where to put it; nothing when m is not a rotation with a uniform scale, or too big.
  // sourceId tells sources apart (a surface address can be reused once freed).
  bool find(std::uint64_t sourceId, SDL_Surface* source, const Affine& m, const Rect& local, Blit& out);
  void clear();
  std::size_t size() const { return items_.size(); }

 private:
  using Key = std::tuple<std::uint64_t, int, int, int>;  // source, width px, height px, angle step
  struct Item {
    Key key;
    SDL_Texture* texture;
    int w, h;
    std::size_t bytes;
  };
  SDL_Texture* make(SDL_Surface* source, int w, int h, int step, int& outW, int& outH);
  SDL_Renderer* renderer_;
  std::list<Item> items_;  // most recently used first
  std::map<Key, std::list<Item>::iterator> index_;
  std::size_t bytes_ = 0;
};

}  // namespace lm
