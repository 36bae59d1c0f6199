// The start-up floor: what any build of the game must do before its first frame (open the
// window the same way, decode the main menu's images at the window's density, present once),
// and nothing else. The game's exec-to-first-present is compared against this.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config.h"
#include "platform/backends/sdl/first_frame.h"
#include "platform/engine/scene/letterbox.h"
#include "platform/backends/sdl/quads.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/backends/sdl/texture_cache.h"

namespace {

// The main menu on store target none: background, title, the three buttons, the divider, the
// sound toggle's two images and More Games.
struct MenuImage { const char* path; double w, h; };
const MenuImage kMenu[] = {
    {"images/background.png", 438, 584}, {"images/main_lm.png", 287, 140},
    {"images/main_play.png", 142, 39},   {"images/main_help.png", 142, 39},
    {"images/main_options.png", 142, 39}, {"images/divider.png", 284, 1},
    {"images/main_soundon.png", 58, 58}, {"images/main_soundoff.png", 58, 58},
    {"images/main_moregames.png", 75, 58},
};

}  // namespace

int main(int argc, char** argv) {
  int screenW = 640, screenH = 960;
  std::string dataRoot = LM_SOURCE_DATA_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--screen")) std::sscanf(argv[i + 1], "%dx%d", &screenW, &screenH);
    else if (!std::strcmp(argv[i], "--data")) dataRoot = argv[i + 1];
  }
  setenv("LM_EXIT_AFTER_FIRST_FRAME", "1", 0);  // the floor always ends at its first frame

  lm::SdlWindow window;
  if (!window.open({screenW, screenH, false, std::nullopt})) return 1;
  lm::DisplayConfig cfg = lm::chooseDisplay("Desktop", screenW, screenH);
  int outW, outH;
  window.outputSize(outW, outH);
  lm::Letterbox lb = lm::Letterbox::fit(cfg.width, cfg.height, outW, outH);
  lm::TextureCache textures(window.renderer(), dataRoot);

  SDL_SetRenderDrawColor(window.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(window.renderer());
  lm::QuadBatch batch;
  double y = 0;
  for (const MenuImage& m : kMenu) {
    const auto& e = textures.image(m.path, lb.scale);
    if (!e.texture) continue;
    lm::Affine at = lb.toPixels() * lm::Affine::translate(cfg.width / 2, y);
    batch.add(at, {-m.w / 2, 0, m.w / 2, m.h}, {0, 0, 1, 1}, {255, 255, 255, 255});
    batch.draw(window.renderer(), e.texture);
    y += 40;
  }
  SDL_RenderPresent(window.renderer());
  lm::firstFramePresented();
  return 0;
}
