// The floor: a logged frame's SDL calls played back raw into an off-screen target like the game's
// (same size, pixel format and software renderer), with the same textures and parameters, and
// nothing else: no display tree, no transforms, no engine.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/scene_frames/draw_log.h"

namespace lm::bench {

class FloorTarget {
 public:
  // Makes the log's textures in this target's renderer, in their logged state.
  FloorTarget(int width, int height, const DrawLog& log);
  ~FloorTarget();
  FloorTarget(const FloorTarget&) = delete;
  FloorTarget& operator=(const FloorTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  void replay(const LoggedFrame& frame);  // ends with the frame's own flush
  // The same, flushing after each call; perCall receives each call's index and its time in ms.
  void replayTimed(const LoggedFrame& frame, const std::function<void(std::size_t, double)>& perCall);
  std::uint32_t pixel(int x, int y) const;
  bool writePng(const std::string& path) const;  // what was last replayed

 private:
  void play(const LoggedFrame& frame, const DrawCall& call);
  SDL_Texture* texture(int id) const { return id >= 0 && id < static_cast<int>(textures_.size()) ? textures_[id] : nullptr; }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
};

}  // namespace lm::bench
