// The start-up floor of the main menu's pictures: SDL and SDL_image alone open a window the size
// of the game's, decode the eight images the game's first frame shows (the files it picks for
// that window), draw each once where the menu has it, and present. Against this the game's own
// start-up work (settings, levels, the save store, fonts, layout) is what remains.
//
//   startup-floor-images [--screen WxH] [--data DIR]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../support/plain_sdl.h"

namespace {

// The main menu on store target none, with its size in content units and where its top is.
struct MenuImage { const char* path; double w, h, y; };
const MenuImage kMenu[] = {
    {"images/background.png", 438, 584, -52}, {"images/main_lm.png", 287, 140, 40},
    {"images/main_play.png", 142, 39, 220},   {"images/main_help.png", 142, 39, 270},
    {"images/main_options.png", 142, 39, 320}, {"images/divider.png", 284, 1, 370},
    {"images/main_soundon.png", 58, 58, 400}, {"images/main_moregames.png", 75, 58, 400},
};

}  // namespace

int main(int argc, char** argv) {
  int screenW = 640, screenH = 960;
  std::string root = LM_SOURCE_DATA_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--screen")) std::sscanf(argv[i + 1], "%dx%d", &screenW, &screenH);
    else if (!std::strcmp(argv[i], "--data")) root = argv[i + 1];
  }
  lm::bench::PlainWindow w;
  if (!lm::bench::openPlainWindow(screenW, screenH, w)) return 1;
  const double scale = lm::bench::gamePixelsPerUnit(screenW, screenH, w.outW, w.outH);
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  for (const MenuImage& m : kMenu) {
    SDL_Surface* s = IMG_Load((root + "/" + lm::bench::variantFile(root, m.path, scale)).c_str());
    if (!s) continue;
    SDL_Texture* t = SDL_CreateTextureFromSurface(w.renderer, s);
    SDL_FreeSurface(s);
    SDL_FRect dst{float(w.outW / 2.0 - m.w * scale / 2), float(m.y * scale), float(m.w * scale), float(m.h * scale)};
    if (t) SDL_RenderCopyF(w.renderer, t, nullptr, &dst);
  }
  SDL_RenderPresent(w.renderer);
  lm::bench::firstFrameShown();
  return 0;
}
