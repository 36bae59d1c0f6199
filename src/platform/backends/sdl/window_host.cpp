// Window loop: frame time from the engine's clock, pacing by vsync or by SDL_Delay.
#include "platform/backends/sdl/window_host.h"

#include <algorithm>

#include "platform/backends/sdl/first_frame.h"

namespace lm {

// Runs a window in real time: each step pumps events, runs due work, advances the engine, draws,
// presents and sleeps off what is left of the frame. Events pass through the translator to handle,
// which routes them to the engine, the window or the callbacks. A quit event ends the step before
// anything more is drawn. Window, renderer and engine are held by reference and must outlive the
// host.
WindowHost::WindowHost(SdlWindow& window, SdlRenderer& renderer, Engine& engine, HostCallbacks callbacks)
    : window_(window), renderer_(renderer), engine_(engine), callbacks_(std::move(callbacks)) {
  fillAround();
}

WindowHost::~WindowHost() {
  if (hand_) SDL_FreeCursor(hand_);
}

void WindowHost::fillAround() {
  int outW, outH;
  window_.outputSize(outW, outH);
  if (outW <= 0 || outH <= 0) return;
  Letterbox lb = renderer_.letterbox(outW, outH);
  Point topLeft = lb.toContent({0, 0}), bottomRight = lb.toContent({double(outW), double(outH)});
  engine_.fillBackground({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void WindowHost::pointerOver(bool control) {
  // The cursor is touched only on a change, and the hand is made once, on first need; if SDL
  // cannot make it, the arrow stays.
  if (control == handShown_) return;
  if (control && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(control && hand_ ? hand_ : SDL_GetDefaultCursor());
  handShown_ = control;
}

void WindowHost::handle(const HostInput& in) {
  switch (in.kind) {
    case HostInput::Kind::Touch: engine_.touchInput(in.touch); break;
    case HostInput::Kind::Key:
      // Release is swallowed along with the press, so neither onKey nor the engine sees half a
      // keystroke.
      if (in.key.name == "f11") {
        if (in.key.down) {
          window_.toggleFullscreen();
          if (callbacks_.onWindowChanged) callbacks_.onWindowChanged();
        }
      } else if (!(callbacks_.onKey && callbacks_.onKey(in.key))) {
        engine_.keyInput(in.key);
      }
      break;
    case HostInput::Kind::Suspend: if (callbacks_.onSuspend) callbacks_.onSuspend(); break;
    case HostInput::Kind::Resume: if (callbacks_.onResume) callbacks_.onResume(); break;
    case HostInput::Kind::Quit:
      if (callbacks_.onQuit) callbacks_.onQuit();
      quitting_ = true;
      break;
    case HostInput::Kind::Resized:  // the next frame reads the new output size
      fillAround();
      if (callbacks_.onWindowChanged) callbacks_.onWindowChanged();
      break;
    case HostInput::Kind::Moved:
      if (callbacks_.onWindowChanged) callbacks_.onWindowChanged();
      break;
    case HostInput::Kind::Hover: pointerOver(engine_.pointerAt(in.pointer)); break;
    case HostInput::Kind::Wheel:
      if (in.pointer) engine_.wheel(*in.pointer, in.wheelY);
      break;
  }
}

bool WindowHost::step() {
  int outW, outH;
  window_.outputSize(outW, outH);
  Letterbox lb = renderer_.letterbox(outW, outH);
  double rx, ry;
  window_.pixelRatio(rx, ry);
  SDL_Event e;
  while (!quitting_ && SDL_PollEvent(&e))
    if (auto in = input_.translate(e, lb, rx, ry, outW, outH)) handle(*in);
  if (quitting_) return false;

  engine_.runDue();
  double now = engine_.clock.elapsedMs();
  // A stall (a debugger, a suspended laptop) must not fling every tween to its end in one frame.
  double dt = lastFrameMs_ < 0 ? 1000.0 / 60 : std::clamp(now - lastFrameMs_, 0.0, 100.0);
  // Negative until now on the first frame, which therefore steps by a nominal 16.7 ms.
  lastFrameMs_ = now;
  engine_.frame(dt);
  // Work the frame has just made due runs before the draw, so its effects show in this picture.
  engine_.runDue();

  renderer_.render(outW, outH);
  SDL_RenderPresent(window_.renderer());
  firstFramePresented();

  // Pace to 60 frames per second; with vsync at 60 Hz the present has already waited.
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  const std::uint64_t period = freq / 60;
  std::uint64_t t = SDL_GetPerformanceCounter();
  // A first frame, or one over a period late, restarts the pace from now instead of rushing to
  // catch up. With a period of 16666 ticks and a deadline of 100000, t = 105000 moves the deadline
  // to 116666, while t = 120000 resets it to 136666.
  if (nextDeadline_ == 0 || t > nextDeadline_ + period) nextDeadline_ = t;
  nextDeadline_ += period;
  if (t < nextDeadline_) {
    // Rounded down to whole milliseconds; the deadline advances by full periods, so the lost
    // fractions do not add up.
    auto waitMs = static_cast<Uint32>((nextDeadline_ - t) * 1000 / freq);
    if (waitMs > 0) SDL_Delay(waitMs);
  }
  return !quitting_;
}

}  // namespace lm
