// Window loop: sleeps in SDL_WaitEventTimeout until an event, the next timer or the next frame of
// something moving; draws only when the picture changed and the window can be seen.
#include "platform/backends/sdl/window/window_host.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/backends/sdl/window/first_frame.h"
#include "platform/draw/draw_walk.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/event_queue.h"

namespace lm {

WindowHost::WindowHost(SdlWindow& window, Canvas& canvas, Engine& engine, HostCallbacks callbacks,
                       int framesPerSecond)
    : window_(window),
      canvas_(canvas),
      engine_(engine),
      callbacks_(std::move(callbacks)),
      schedule_(engine, framesPerSecond) {
  // With vsync the present waits for the display; without it nothing would keep a drag from
  // drawing once for every motion event, hundreds of times a second. SDL's software renderer
  // says it has vsync and presents at once all the same.
  if (window_.software() || !window_.vsync()) {
    double refresh = window_.refreshMs();
    schedule_.setDrawIntervalMs(refresh > 0 ? refresh : schedule_.frameMs());
  }
  fillAround();
  // An answer posted from a worker (the news request) must wake a loop asleep in SDL.
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != static_cast<std::uint32_t>(-1)) {
    std::uint32_t type = wakeEvent_;
    engine_.queue.setWake([type] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
}

WindowHost::~WindowHost() {
  engine_.queue.setWake(nullptr);
  if (hand_) SDL_FreeCursor(hand_);
}

void WindowHost::fillAround() {
  int outW, outH;
  window_.outputSize(outW, outH);
  if (outW <= 0 || outH <= 0) return;
  Letterbox lb = outputLetterbox(engine_, outW, outH);
  Point topLeft = lb.toContent({0, 0}), bottomRight = lb.toContent({double(outW), double(outH)});
  engine_.fillBackground({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void WindowHost::pointerOver(bool control) {
  if (control == handShown_) return;
  if (control && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(control && hand_ ? hand_ : SDL_GetDefaultCursor());
  handShown_ = control;
}

void WindowHost::handle(const HostInput& in) {
  switch (in.kind) {
    case HostInput::Kind::Touch: engine_.touchInput(in.touch); break;
    case HostInput::Kind::Key:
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

void WindowHost::take(const SDL_Event& e) {
  schedule_.woke();
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: schedule_.exposed(); break;
      default: break;
    }
  }
  if (e.type == wakeEvent_) return;
  int outW, outH;
  window_.outputSize(outW, outH);
  double rx, ry;
  window_.pixelRatio(rx, ry);
  if (auto in = input_.translate(e, outputLetterbox(engine_, outW, outH), rx, ry, outW, outH)) handle(*in);
}

void WindowHost::waitForWork() {
  double now = engine_.clock.elapsedMs();
  double sleep = schedule_.sleepMs(now);
  if (callbacks_.wakeBy) {
    double by = callbacks_.wakeBy();
    if (by >= 0) sleep = sleep < 0 ? std::max(0.0, by - now) : std::min(sleep, std::max(0.0, by - now));
  }
  SDL_Event e;
  bool got;
  if (sleep == 0) {
    got = SDL_PollEvent(&e) == 1;
  } else {
    got = SDL_WaitEventTimeout(&e, sleep < 0 ? -1 : static_cast<int>(std::min(std::ceil(sleep), double(INT_MAX)))) == 1;
    report_.woke();
  }
  while (got && !quitting_) {
    take(e);
    got = SDL_PollEvent(&e) == 1;
  }
}

bool WindowHost::step() {
  waitForWork();
  if (quitting_) return false;

  std::uint32_t flags = window_.window() ? SDL_GetWindowFlags(window_.window()) : 0;
  schedule_.setShown(!(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) && !input_.suspended());

  if (engine_.runDue()) schedule_.woke();
  double now = engine_.clock.elapsedMs();
  if (schedule_.frameDue(now)) {
    engine_.frame(schedule_.startFrame(now));
    engine_.runDue();
  }
  if (schedule_.drawDue()) {
    int outW, outH;
    window_.outputSize(outW, outH);
    drawFrame(engine_, canvas_, outW, outH);
    SDL_RenderPresent(window_.renderer());
    schedule_.drawn();
    report_.presented();
    firstFramePresented();
    if (!presented_) {
      presented_ = true;
      if (callbacks_.afterFirstFrame) callbacks_.afterFirstFrame();
      // After the first present, so start-up pays nothing for it.
      canvas_.warmUp(engine_.charsets, engine_.queue);
    }
  }
  return !quitting_;
}

}  // namespace lm
