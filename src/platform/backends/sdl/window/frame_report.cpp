// Work time per present, for the desktop benchmark.
#include "platform/backends/sdl/window/frame_report.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace lm {

FrameReport::FrameReport() : on_(std::getenv("LM_FRAME_REPORT") != nullptr) {
  if (on_) since_ = SDL_GetPerformanceCounter();
}

void FrameReport::woke() {
  if (on_) since_ = SDL_GetPerformanceCounter();
}

void FrameReport::presented() {
  if (!on_) return;
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Multiplying before dividing keeps the microseconds in whole numbers: 110000000 ticks at 1 GHz
  // give 110000.
  auto us = static_cast<long long>((now - since_) * 1000000 / SDL_GetPerformanceFrequency());
  std::fprintf(stderr, "frame %lld\n", us);
  // Taken before the line was printed, so the printing counts towards the next frame unless a
  // sleep intervenes.
  since_ = now;
}

}  // namespace lm
