// The window loop under SDL's dummy video driver: input reaches the engine, quitting ends it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backends/sdl/first_frame.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/backends/sdl/window_host.h"
#include "tests/support/engine_rig.h"

namespace lm {
namespace {

struct SdlWindowFixture : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!window.open({320, 480, false, std::nullopt})) GTEST_SKIP() << "no video driver";
    canvas = std::make_unique<SdlCanvas>(window.renderer(), ".");
  }
  test::EngineRig rig;
  SdlWindow window;
  std::unique_ptr<SdlCanvas> canvas;
};

TEST_F(SdlWindowFixture, ClicksArriveAsTouchesAndClosingEndsTheLoop) {
  std::vector<TouchPhase> phases;
  auto target = newRect(rig.engine.stage.get(), 160, 240, 320, 480, {0, 0, 0, 255});
  target->onTouch = [&](const TouchEvent& ev) {
    phases.push_back(ev.phase);
    return true;
  };
  bool quit = false, suspended = false;
  std::vector<std::string> keys;
  WindowHost host(window, *canvas, rig.engine,
                  {[&] { suspended = true; }, {}, [&](const KeyEvent& k) { keys.push_back(k.name); return true; },
                   [&] { quit = true; }, {}, {}, {}},
                  60);
  int outW, outH;
  window.outputSize(outW, outH);
  ASSERT_GT(outW, 0);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 10;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  EXPECT_TRUE(host.step());
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(keys, std::vector<std::string>{"back"});

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_FALSE(host.step());
  EXPECT_TRUE(quit);
  EXPECT_FALSE(suspended);
}

TEST(SdlFirstFrame, ProcessAgeIsPositiveAndGrows) {
  std::int64_t a = nsSinceProcessStart();
  ASSERT_GT(a, 0);
  EXPECT_LT(a, std::int64_t(24) * 3600 * 1000000000);
  EXPECT_GE(nsSinceProcessStart(), a);
}

}  // namespace
}  // namespace lm
