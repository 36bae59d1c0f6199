// The window loop under SDL's dummy video driver: input reaches the engine, quitting ends it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backends/sdl/window/first_frame.h"
#include "platform/backends/null/null_canvas.h"
#include "platform/backends/sdl/canvas/sdl_canvas.h"
#include "platform/backends/sdl/window/window_host.h"
#include "platform/engine/time/event_queue.h"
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

// A drag with the mouse: a motion event every 2 ms for 200 ms, each moving something on screen.
// Without a present that waits for the display (the dummy driver's renderer is software) the
// picture is drawn once a display refresh, not once an event.
TEST_F(SdlWindowFixture, AMotionBurstIsDrawnOnceARefresh) {
  ASSERT_TRUE(window.software());
  auto target = newRect(rig.engine.stage.get(), 160, 240, 320, 480, {0, 0, 0, 255});
  auto marker = newRect(rig.engine.stage.get(), 0, 0, 4, 4, {255, 255, 255, 255});
  target->onTouch = [&](const TouchEvent& ev) {
    if (ev.phase == TouchPhase::Moved) marker->x = ev.x;
    return true;
  };
  NullCanvas drawn;
  WindowHost host(window, drawn, rig.engine, {}, 60);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = e.button.y = 10;
  SDL_PushEvent(&e);
  // A turn with nothing queued would sleep for ever; a posted task wakes it as an answer would.
  auto turn = [&](double ms) {
    rig.clock.advance(ms);
    rig.engine.queue.post([] {});
    ASSERT_TRUE(host.step());
  };
  for (int i = 0; i < 10; ++i) turn(20);
  drawn.frames = 0;
  for (int i = 1; i <= 100; ++i) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.state = SDL_BUTTON_LMASK;
    m.motion.x = 10 + i;
    m.motion.y = 10;
    SDL_PushEvent(&m);
    rig.clock.advance(2);
    ASSERT_TRUE(host.step());
  }
  for (int i = 0; i < 5; ++i) turn(10);  // the last moves are drawn
  const double refresh = window.refreshMs() > 0 ? window.refreshMs() : 1000.0 / 60;
  EXPECT_LE(drawn.frames, static_cast<std::size_t>(200 / refresh) + 4);
  EXPECT_GE(drawn.frames, static_cast<std::size_t>(200 / refresh) - 1);
}

TEST(SdlFirstFrame, ProcessAgeIsPositiveAndGrows) {
  std::int64_t a = nsSinceProcessStart();
  ASSERT_GT(a, 0);
  EXPECT_LT(a, std::int64_t(24) * 3600 * 1000000000);
  EXPECT_GE(nsSinceProcessStart(), a);
}

}  // namespace
}  // namespace lm
