// Window runs: the real-time loop, with a script (if any) read as time really passes.
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "app/lazy_audio.h"
#include "app/run_modes.h"
#include "platform/automation/driver.h"
#include "platform/automation/realtime_script.h"
#include "platform/backends/desktop/desktop_system.h"
#include "platform/backends/sdl/window/window_host.h"
#include "platform/backends/sdl/window/window_keeper.h"
#include "platform/engine/time/clock.h"

namespace lm {

// Wires the game, the window keeper and an optional script to a WindowHost, then steps the host
// until it stops or the script finishes. The callbacks and the script hold references to locals of
// this function, so they are valid only while it runs.
int runWindow(App& app) {
  HostCallbacks callbacks;
  callbacks.onSuspend = [&app] { app.game->lifecycle(LifecycleEvent::Suspend); };
  callbacks.onResume = [&app] { app.game->lifecycle(LifecycleEvent::Resume); };
  WindowKeeper keeper(app.window->window(), *app.windowMemory, app.window->remembered(),
                      [&app](double ms, std::function<void()> fn) { app.engine->after(ms, std::move(fn)); });
  callbacks.onWindowChanged = [&keeper] { keeper.changed(); };
  callbacks.onQuit = [&keeper] { keeper.flush(); };
  callbacks.afterFirstFrame = [&app] {
    if (app.lazyAudio) app.lazyAudio->warmUp();
  };
  std::unique_ptr<ScriptDriver> driver;
  std::unique_ptr<RealtimeScript> script;
  if (app.launch.script) {
    driver = std::make_unique<ScriptDriver>(*app.engine, *app.sink, app.driverHooks());
    script = std::make_unique<RealtimeScript>(app.launch.script, *driver, [&app] { app.settle(); });
    // Tells the host when the script next needs a turn. The script counts in microseconds and the
    // host in milliseconds, so 2500 becomes 2.5; a negative answer is passed on as -1.
    callbacks.wakeBy = [&app, &script] {
      auto nowUs = std::llround(app.engine->clock.elapsedMs() * 1000);
      auto at = script->nextPumpUs(nowUs);
      return at < 0 ? -1.0 : static_cast<double>(at) / 1000;
    };
  }
  WindowHost host(*app.window, *app.services.canvas, *app.engine, callbacks, app.display.fps);
  // "Quit" on the back key's alert sends the window to the background; coming back resumes.
  app.desktop->onSuspendRequest = [&host] { host.requestSuspend(); };

  app.settle();  // the start event, before the first command
  while (host.step()) {
    if (!script) continue;
    // The script is pumped after each step, on the engine's clock converted to microseconds; the
    // host is told when pump() returns true.
    if (script->pump(std::llround(app.engine->clock.elapsedMs() * 1000))) host.woke();
    if (script->finished()) break;
  }
  // Reached on both ways out of the loop, so a run ended by its script flushes the keeper too.
  keeper.flush();
  std::fflush(stdout);
  return 0;
}

}  // namespace lm
