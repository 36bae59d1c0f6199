// The start-up floor of a bare window: SDL alone opens a window the size of the game's, clears it
// and presents once. What the game adds to showing any window at all is measured against it.
//
//   startup-floor-window [--screen WxH]
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "../support/plain_sdl.h"

int main(int argc, char** argv) {
  int screenW = 640, screenH = 960;
  for (int i = 1; i + 1 < argc; i += 2)
    if (!std::strcmp(argv[i], "--screen")) std::sscanf(argv[i + 1], "%dx%d", &screenW, &screenH);
  lm::bench::PlainWindow w;
  if (!lm::bench::openPlainWindow(screenW, screenH, w)) return 1;
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderPresent(w.renderer);
  lm::bench::firstFrameShown();
  return 0;
}
