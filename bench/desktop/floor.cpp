// The desktop floor: a bare SDL2 program that shows what one screen of the game shows (the same
// image files at the variant the window picks, the font atlases the screen's texts use, cropped
// as the game keeps them), presents it, and then does what a still program does: sleeps until
// the window system asks for the picture again. The game's idle CPU and memory are compared
// against it. Prints "ready" on stdout after its first present.
//
//   desktop-floor [--screen menu|puzzle] [--data DIR] [--size WxH] [--redraw N]
//
// With --redraw N it draws and presents the same picture N more times and prints "frame <us>"
// for each (the cost of one frame of nothing but those calls), then exits.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/config.h"
#include "platform/backends/sdl/quads.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/engine/text/bmfont.h"
#include "platform/engine/scene/letterbox.h"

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

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

  lm::SdlWindow window;
  lm::WindowOptions opts;
  opts.screenWidth = screenW;
  opts.screenHeight = screenH;
  if (!window.open(opts)) return 1;
  lm::DisplayConfig cfg = lm::chooseDisplay("Desktop", screenW, screenH);
  lm::TextureCache textures(window.renderer(), dataRoot);
  SDL_Renderer* r = window.renderer();

  auto draw = [&] {
    int outW, outH;
    window.outputSize(outW, outH);
    lm::Letterbox lb = lm::Letterbox::fit(cfg.width, cfg.height, outW, outH);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    lm::QuadBatch batch;
    double y = 0;
    for (const Item& it : items) {
      const auto& e = textures.image(it.path, lb.scale);
      if (!e.texture) continue;
      for (int k = 0; k < it.count; ++k) {
        SDL_FRect dst{static_cast<float>(lb.toPixels().apply({cfg.width / 2 - it.w / 2 + k * 3, y}).x),
                      static_cast<float>(lb.toPixels().apply({0, y}).y), static_cast<float>(it.w * lb.scale),
                      static_cast<float>(it.h * lb.scale)};
        SDL_RenderCopyF(r, e.texture, nullptr, &dst);
      }
      y += 30;
    }
    for (const std::string& f : fonts) {
      auto font = lm::parseBmFont(readFile(dataRoot + "/fonts/" + f + ".fnt"));
      if (!font) continue;
      lm::AtlasArea used = lm::usedAtlasArea(*font);
      const auto& e = textures.file("fonts/" + f + ".png", used.width, used.height);
      if (!e.texture) continue;
      // A line of glyph-sized pieces, as a text is drawn.
      for (int k = 0; k < 16; ++k) {
        SDL_Rect src{k * 30 % std::max(1, e.width - 30), 0, 30, 40};
        SDL_FRect dst{static_cast<float>(20 + k * 32), static_cast<float>(y * lb.scale), 30, 40};
        SDL_RenderCopyF(r, e.texture, &src, &dst);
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
