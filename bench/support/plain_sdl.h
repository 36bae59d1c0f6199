// What the benchmark floors share: a window opened with SDL alone, the image files the game
// would pick for it, and the first-frame line. Nothing of the game's own code is used, so a floor
// carries none of the game's costs.
#pragma once
#include <SDL.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace lm::bench {

struct PlainWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int outW = 0, outH = 0;
};

// A window of the size the game's own gets (screenW x screenH shrunk to fit the usable desktop),
// with SDL's software renderer drawing straight into the window's framebuffer: the renderer the
// game ends up with where there is no GPU, as under Xvfb or the dummy driver, asked for directly.
inline bool openPlainWindow(int screenW, int screenH, PlainWindow& out) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return false;
  }
  SDL_Rect usable{0, 0, 0, 0};
  double f = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    f = std::min({1.0, double(usable.w) / screenW, double(usable.h) / screenH});
  int w = std::max(1, int(screenW * f)), h = std::max(1, int(screenH * f));
  out.window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (out.window) out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
  if (!out.renderer) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return false;
  }
  SDL_GetRendererOutputSize(out.renderer, &out.outW, &out.outH);
  return true;
}

// The game's content is 320 units wide and 480, 512 or 570 high by the screen's shape; it is
// drawn at the largest scale that fits the output both ways.
inline double gamePixelsPerUnit(int screenW, int screenH, int outW, int outH) {
  double ratio = double(screenH) / screenW, contentH = ratio >= 1.7 ? 570 : ratio >= 1.6 ? 512 : 480;
  return std::min(outW / 320.0, outH / contentH);
}

// The file the game draws for an image at that scale: "@4x" from 4 pixels a unit, "@2x" from 2,
// each falling back to the next smaller one that exists.
inline std::string variantFile(const std::string& root, const std::string& path, double pixelsPerUnit) {
  auto exists = [&root](const std::string& p) {
    struct stat st {};
    return ::stat((root + "/" + p).c_str(), &st) == 0;
  };
  std::string stem = path.substr(0, path.rfind('.')), ext = path.substr(path.rfind('.'));
  if (pixelsPerUnit >= 4 && exists(stem + "@4x" + ext)) return stem + "@4x" + ext;
  if (pixelsPerUnit >= 2 && exists(stem + "@2x" + ext)) return stem + "@2x" + ext;
  return path;
}

// With LM_EXIT_AFTER_FIRST_FRAME set: prints "first-frame <ns since the kernel started the
// process>" on stderr, as the game does, and exits at once.
inline void firstFrameShown() {
  if (!std::getenv("LM_EXIT_AFTER_FIRST_FRAME")) return;
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  long long ns = (long long)now.tv_sec * 1000000000 + now.tv_nsec - (long long)startTicks * (1000000000 / sysconf(_SC_CLK_TCK));
  std::fprintf(stderr, "first-frame %lld\n", ns);
  std::fflush(stderr);
  _exit(0);
}

}  // namespace lm::bench
