// The real-time loop of a window run: events in, due work, frames at 60 per second, present.
#pragma once
#include <functional>

#include "platform/engine/engine.h"
#include "platform/backends/sdl/input_translator.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/backends/sdl/sdl_window.h"

namespace lm {

struct HostCallbacks {
  std::function<void()> onSuspend, onResume;
  // Keys the host wants first (the back key, say); true when consumed. The rest go to
  // engine.keys. F11 is the window's own and reaches neither.
  std::function<bool(const KeyEvent&)> onKey;
  std::function<void()> onQuit;  // the window was closed; the loop ends after it returns
  std::function<void()> onWindowChanged;  // resized, moved, in or out of full screen
};

class WindowHost {
 public:
  WindowHost(SdlWindow& window, SdlRenderer& renderer, Engine& engine, HostCallbacks callbacks);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  // One frame: pump events, run what is due, step the frame, draw, present, keep 60 fps pace.
  // False once the window is closed or quit() was called.
  bool step();
  void run() { while (step()) {} }
  void quit() { quitting_ = true; }
  // For SystemServices::requestSuspend: minimising delivers the suspend event.
  void requestSuspend() { window_.minimise(); }

 private:
  void handle(const HostInput& in);
  void fillAround();  // the background art over the whole output, bands included
  void pointerOver(bool control);  // a hand over controls, the arrow elsewhere
  SdlWindow& window_;
  SdlRenderer& renderer_;
  Engine& engine_;
  HostCallbacks callbacks_;
  InputTranslator input_;
  bool quitting_ = false;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  double lastFrameMs_ = -1;
  std::uint64_t nextDeadline_ = 0;  // performance counter ticks
};

}  // namespace lm
