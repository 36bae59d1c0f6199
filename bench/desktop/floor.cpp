// The desktop floor: a program made with SDL and SDL_image alone that shows what one screen of
// the game shows (the same image files at the variant the window picks, the font atlases the
// screen's texts use, cropped to their glyphs as the game keeps them), presents it, and then does
// what a still program does: sleeps until the window system asks for the picture again. The
// game's idle CPU and memory are compared against it. Prints "ready" on stdout after its first
// present.
//
//   desktop-floor [--screen menu|puzzle] [--data DIR] [--size WxH] [--redraw N]
//
// With --redraw N it draws and presents the same picture N more times and prints "frame <us>"
// for each (the cost of one frame of nothing but those calls), then exits.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/plain_sdl.h"

namespace {

struct Item { const char* path; double w, h; int count; };

// Store target none. The main menu: background, title, three buttons, divider, sound toggle,
// More Games. The puzzle: background, back arrow, coin, divider, seven answer slots, twelve
// tiles, the four hint buttons and their coins.
const Item kMenu[] = {
    {"images/background.png", 438, 584, 1}, {"images/main_lm.png", 287, 140, 1},
    {"images/main_play.png", 142, 39, 1},   {"images/main_help.png", 142, 39, 1},
    {"images/main_options.png", 142, 39, 1}, {"images/divider.png", 284, 1, 1},
    {"images/main_soundon.png", 58, 58, 1}, {"images/main_moregames.png", 75, 58, 1},
};
const Item kPuzzle[] = {
    {"images/background.png", 438, 584, 1},  {"images/backarrow.png", 40, 20, 1},
    {"images/coin.png", 22, 22, 5},          {"images/divider.png", 284, 1, 2},
    {"images/game_answertilebg.png", 34, 34, 7}, {"images/game_lettertile.png", 48, 40, 12},
    {"images/game_reorder.png", 52, 52, 1},  {"images/game_remove.png", 52, 52, 1},
    {"images/game_reveal.png", 52, 52, 1},   {"images/game_solve.png", 52, 52, 1},
};
const char* const kMenuFonts[] = {"MongolianBaitiWhiteLarge"};
const char* const kPuzzleFonts[] = {"MongolianBaitiWhiteLarge", "MongolianBaitiWhite"};

// The part of a bitmap font's atlas its glyphs cover (the game keeps only that much of it):
// the furthest right and lowest edges over the font's "char" lines.
SDL_Point usedAtlasArea(const std::string& fntPath) {
  std::ifstream in(fntPath);
  std::string line;
  SDL_Point used{0, 0};
  while (std::getline(in, line)) {
    if (line.rfind("char ", 0) != 0) continue;
    std::map<std::string, int> v;
    for (const char* key : {"x=", "y=", "width=", "height="})
      if (auto at = line.find(std::string(" ") + key); at != std::string::npos)
        v[key] = std::atoi(line.c_str() + at + 1 + std::strlen(key));
    if (v["width="] <= 0 || v["height="] <= 0) continue;
    used.x = std::max(used.x, v["x="] + v["width="]);
    used.y = std::max(used.y, v["y="] + v["height="]);
  }
  return used;
}

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// A texture of the file, only its top-left used area when one is given.
Texture load(SDL_Renderer* r, const std::string& file, SDL_Point used = {0, 0}) {
  Texture t;
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return t;
  if (used.x > 0 && used.y > 0 && (used.x < s->w || used.y < s->h)) {
    SDL_Surface* crop = SDL_CreateRGBSurfaceWithFormat(0, std::min(used.x, s->w), std::min(used.y, s->h), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (crop) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, crop, nullptr);
      SDL_FreeSurface(s);
      s = crop;
    }
  }
  t.texture = SDL_CreateTextureFromSurface(r, s);
  t.width = s->w;
  t.height = s->h;
  SDL_FreeSurface(s);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screen = "menu", dataRoot = LM_SOURCE_DATA_DIR;
  int screenW = 640, screenH = 960, redraw = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--screen")) screen = argv[i + 1];
    else if (!std::strcmp(argv[i], "--data")) dataRoot = argv[i + 1];
    else if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &screenW, &screenH);
    else if (!std::strcmp(argv[i], "--redraw")) redraw = std::atoi(argv[i + 1]);
  }
  bool puzzle = screen == "puzzle";
  std::vector<Item> items(puzzle ? std::begin(kPuzzle) : std::begin(kMenu), puzzle ? std::end(kPuzzle) : std::end(kMenu));
  std::vector<std::string> fonts(puzzle ? std::begin(kPuzzleFonts) : std::begin(kMenuFonts),
                                 puzzle ? std::end(kPuzzleFonts) : std::end(kMenuFonts));

  lm::bench::PlainWindow w;
  if (!lm::bench::openPlainWindow(screenW, screenH, w)) return 1;
  SDL_Renderer* r = w.renderer;
  // Decoded once, as the game keeps its textures; drawn again on every expose.
  const double scale = lm::bench::gamePixelsPerUnit(screenW, screenH, w.outW, w.outH);
  std::vector<Texture> images, atlases;
  for (const Item& it : items) images.push_back(load(r, dataRoot + "/" + lm::bench::variantFile(dataRoot, it.path, scale)));
  for (const std::string& f : fonts)
    atlases.push_back(load(r, dataRoot + "/fonts/" + f + ".png", usedAtlasArea(dataRoot + "/fonts/" + f + ".fnt")));

  auto draw = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    double y = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& it = items[i];
      if (!images[i].texture) continue;
      for (int k = 0; k < it.count; ++k) {
        SDL_FRect dst{float((160 - it.w / 2 + k * 3) * scale), float(y * scale), float(it.w * scale),
                      float(it.h * scale)};
        SDL_RenderCopyF(r, images[i].texture, nullptr, &dst);
      }
      y += 30;
    }
    for (const Texture& atlas : atlases) {
      if (!atlas.texture) continue;
      // A line of glyph-sized pieces, as a text is drawn.
      for (int k = 0; k < 16; ++k) {
        SDL_Rect src{k * 30 % std::max(1, atlas.width - 30), 0, 30, 40};
        SDL_FRect dst{float(20 + k * 32), float(y * scale), 30, 40};
        SDL_RenderCopyF(r, atlas.texture, &src, &dst);
      }
      y += 50;
    }
    SDL_RenderPresent(r);
  };
  draw();
  std::printf("ready\n");
  std::fflush(stdout);
  for (int i = 0; i < redraw; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    draw();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("frame %lld\n", static_cast<long long>(us));
  }
  if (redraw > 0) return 0;
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      draw();
  }
  return 0;
}
