// The real-time loop of a window run: events in, due work, frames at 60 per second while
// something moves, a present only when the picture changed, and sleep when nothing is due.
#pragma once
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/time/frame_schedule.h"
#include "platform/backends/sdl/window/frame_report.h"
#include "platform/backends/sdl/window/input_translator.h"
#include "platform/backends/sdl/window/sdl_window.h"
#include "platform/draw/canvas.h"

namespace lm {

struct HostCallbacks {
  std::function<void()> onSuspend, onResume;
  // Keys the host wants first (the back key, say); true when consumed. The rest go to
  // engine.keys. F11 is the window's own and reaches neither.
  std::function<bool(const KeyEvent&)> onKey;
  std::function<void()> onQuit;  // the window was closed; the loop ends after it returns
  std::function<void()> onWindowChanged;  // resized, moved, in or out of full screen
  // When the loop must come back at the latest (engine clock ms; negative: no need), for a
  // script that reads its lines as time passes.
  std::function<double()> wakeBy;
  // Once, right after the first present: work that start-up leaves until the window shows.
  std::function<void()> afterFirstFrame;
};

class WindowHost {
 public:
  // Draws on canvas, which draws into the window's renderer.
  WindowHost(SdlWindow& window, Canvas& canvas, Engine& engine, HostCallbacks callbacks, int framesPerSecond);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  // One turn: sleep until there is work, take the events, run what is due, step a frame when one
  // is due, draw and present when the picture changed. False once the window is closed or quit()
  // was called.
  bool step();
  void run() { while (step()) {} }
  void quit() { quitting_ = true; }
  // Something outside the loop acted on the game (a script line): step the next frame.
  void woke() { schedule_.woke(); }
  // For SystemServices::requestSuspend: minimising delivers the suspend event.
  void requestSuspend() { window_.minimise(); }

 private:
  void handle(const HostInput& in);
  void take(const SDL_Event& e);
  void waitForWork();
  void fillAround();  // the background art over the whole output, bands included
  void pointerOver(bool control);  // a hand over controls, the arrow elsewhere
  SdlWindow& window_;
  Canvas& canvas_;
  Engine& engine_;
  HostCallbacks callbacks_;
  InputTranslator input_;
  FrameSchedule schedule_;
  FrameReport report_;
  bool quitting_ = false;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  bool presented_ = false;
  std::uint32_t wakeEvent_ = 0;  // posted from any thread when the engine's queue gets work
};

}  // namespace lm
