// SDL events into touches in content units, key names and life-cycle events.
#include <gtest/gtest.h>

#include "platform/backends/sdl/window/input_translator.h"
#include "platform/backends/sdl/window/sdl_window.h"

namespace lm {
namespace {

// The defaults describe a left press from an ordinary mouse; pass SDL_TOUCH_MOUSEID as which to
// imitate a mouse event that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not in the window coordinates
// that mouse events use.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// GoogleTest builds a new fixture for each test, so the translator starts with nothing pressed,
// touching or suspended. Within a test it remembers earlier events, so the order of the feed calls
// matters.
struct SdlInputFixture : ::testing::Test {
  // 320 x 480 content in a 960 x 960 output: scale 2, bands of 160 px left and right.
  Letterbox lb = Letterbox::fit(320, 480, 960, 960);
  InputTranslator in;
  // The ratio turns mouse coordinates into output pixels before the letterbox is undone; an empty
  // result means the event gives the host nothing to handle.
  std::optional<HostInput> feed(const SDL_Event& e, double ratio = 1) { return in.translate(e, lb, ratio, ratio, 960, 960); }
};

TEST_F(SdlInputFixture, MouseBecomesOneTouchInContentUnits) {
  auto hover = feed(mouseMotion(200, 200));  // not pressed: a hover, never a touch
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->kind, HostInput::Kind::Hover);
  ASSERT_TRUE(hover->pointer);
  // The left band comes off before the scale: (200 - 160) / 2 = 20, and 200 / 2 = 100 down, where
  // there is no band.
  EXPECT_DOUBLE_EQ(hover->pointer->x, 20);
  EXPECT_DOUBLE_EQ(hover->pointer->y, 100);
  auto down = feed(mouseButton(SDL_MOUSEBUTTONDOWN, 180, 40));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, HostInput::Kind::Touch);
  EXPECT_EQ(down->touch.phase, TouchPhase::Began);
  EXPECT_DOUBLE_EQ(down->touch.x, 10);
  EXPECT_DOUBLE_EQ(down->touch.y, 20);
  auto move = feed(mouseMotion(100, 100));  // into the band: negative content x
  ASSERT_TRUE(move);
  EXPECT_EQ(move->touch.phase, TouchPhase::Moved);
  // (100 - 160) / 2 = -30: a drag that leaves the content is neither clamped nor dropped, so the
  // touch can still be followed to its end.
  EXPECT_DOUBLE_EQ(move->touch.x, -30);
  auto up = feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->touch.phase, TouchPhase::Ended);
  auto after = feed(mouseMotion(200, 200));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->kind, HostInput::Kind::Hover);
  EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100)));  // no second release
}

TEST_F(SdlInputFixture, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
  EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
  // SDL also sends the finger event itself, so accepting this one too would turn one contact into
  // two touches.
  EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
}

TEST_F(SdlInputFixture, HighDensityWindowsScaleMouseCoordinates) {
  // A 480 x 480 window whose output is 960 x 960 pixels.
  auto down = feed(mouseButton(SDL_MOUSEBUTTONDOWN, 90, 20), 2);
  ASSERT_TRUE(down);
  // 90 * 2 = 180 output pixels, then (180 - 160) / 2 = 10; without the ratio the press would land
  // in the band.
  EXPECT_DOUBLE_EQ(down->touch.x, 10);
  EXPECT_DOUBLE_EQ(down->touch.y, 20);
}

TEST_F(SdlInputFixture, FingersAreSeparateTouchesUntilLifted) {
  auto a = feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  auto b = feed(finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->touch.touchId, b->touch.touchId);
  EXPECT_NE(a->touch.touchId, 0);  // 0 is the mouse
  // 0.5 * 960 = 480 pixels, which gives (480 - 160) / 2 = 160 across and 480 / 2 = 240 down.
  EXPECT_DOUBLE_EQ(a->touch.x, 160);
  EXPECT_DOUBLE_EQ(a->touch.y, 240);
  auto moved = feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->touch.touchId, a->touch.touchId);
  EXPECT_EQ(moved->touch.phase, TouchPhase::Moved);
  auto up = feed(finger(SDL_FINGERUP, 77, 0.5f, 0.75f));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->touch.phase, TouchPhase::Ended);
  EXPECT_FALSE(feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)));  // lifted: no more events
}

TEST_F(SdlInputFixture, MinimiseSuspendsAndOnlyARestoreAfterItResumes) {
  EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_RESTORED)));  // un-maximising is not a resume
  auto s = feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->kind, HostInput::Kind::Suspend);
  // A repeated minimise reports nothing, so one Suspend is answered by one Resume.
  EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  auto r = feed(windowEvent(SDL_WINDOWEVENT_RESTORED));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind, HostInput::Kind::Resume);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_TRUE(feed(quit));
  EXPECT_EQ(feed(quit)->kind, HostInput::Kind::Quit);
}

TEST(SdlKeyNames, KeysTheGameUses) {
  // An empty name marks a key without a use, and translate drops such a key altogether, as the
  // left shift press in the next test shows.
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_ESCAPE, "back"}, {SDLK_AC_BACK, "back"}, {SDLK_a, "a"}, {SDLK_z, "z"},
      {SDLK_BACKSPACE, "backspace"}, {SDLK_RETURN, "enter"}, {SDLK_KP_ENTER, "enter"},
      {SDLK_SPACE, "space"}, {SDLK_F11, "f11"}, {0xE9, "e"}, {0xE8, "e"}, {0xE7, "c"},
      {SDLK_1, "1"}, {SDLK_KP_4, "4"}, {SDLK_TAB, "tab"}, {SDLK_LEFT, "left"}, {SDLK_DOWN, "down"},
      {SDLK_5, ""}, {SDLK_LSHIFT, ""}, {SDLK_F1, ""},  // keys the game does not use
  };
  for (auto [sym, name] : cases) EXPECT_EQ(keyName(sym), name) << sym;
}

TEST_F(SdlInputFixture, KeyPressAndReleaseButNotRepeats) {
  auto down = feed(key(SDL_KEYDOWN, SDLK_q));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, HostInput::Kind::Key);
  EXPECT_EQ(down->key.name, "q");
  EXPECT_TRUE(down->key.down);
  EXPECT_FALSE(feed(key(SDL_KEYDOWN, SDLK_q, 1)));
  auto up = feed(key(SDL_KEYUP, SDLK_q));
  ASSERT_TRUE(up);
  EXPECT_FALSE(up->key.down);
  EXPECT_FALSE(feed(key(SDL_KEYDOWN, SDLK_LSHIFT)));
}

TEST(SdlWindowSize, ScreenSizeShrinksUniformlyToFitTheDesktop) {
  struct Case { int sw, sh, uw, uh, w, h; };
  // The smaller of the two ratios shrinks both sides: 738 / 960 = 0.76875, and 640 * 0.76875 =
  // 492. In the wide case 1000 / 1536 * 2048 = 1333.3, cut to 1333. A roomy desktop does not
  // enlarge the window.
  const Case cases[] = {
      {640, 960, 1920, 1050, 640, 960},   // fits
      {640, 960, 1366, 738, 492, 738},    // too tall
      {1536, 2048, 1000, 3000, 1000, 1333},  // too wide
      {640, 960, 0, 0, 640, 960},         // no desktop facts: as asked
  };
  for (const Case& c : cases) {
    // Both start uninitialised, so fitWindowSize has to write them in every case, the one with no
    // desktop size included.
    int w, h;
    fitWindowSize(c.sw, c.sh, c.uw, c.uh, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

}  // namespace
}  // namespace lm
