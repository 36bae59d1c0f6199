// Headless runs: virtual time that moves only when the script waits.
#include <cstdio>

#include "app/app.h"
#include "app/run_modes.h"
#include "platform/automation/driver.h"
#include "platform/automation/headless_time.h"
#include "platform/automation/script_runner.h"

namespace lm {

int runHeadless(App& app) {
  if (!app.launch.script) {
    app.engine->runDue();
    return 0;
  }
  ScriptDriver driver(*app.engine, *app.sink, app.driverHooks());
  HeadlessTime time(*app.engine, *app.virtualClock, [&app] { app.services.http->waitIdle(); });
  app.settle();  // the start event, before the first command
  runHeadlessScript(*app.launch.script, driver, time, [&app] { app.settle(); });
  std::fflush(stdout);
  return 0;
}

}  // namespace lm
