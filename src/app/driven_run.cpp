// DrivenRun: App, script driver and headless time, with commands as calls.
#include "app/driven_run.h"

#include <nlohmann/json.hpp>

namespace lm {

DrivenRun::DrivenRun(Launch launch, std::function<void()> onQuit) {
  app = std::make_unique<App>(std::move(launch));
  clock = app->virtualClock;
  engine = app->engine.get();
  game = app->game.get();
  DriverHooks hooks = app->driverHooks();
  hooks.quit = onQuit ? std::move(onQuit) : std::function<void()>([] {});
  driver = std::make_unique<ScriptDriver>(*engine, *app->sink, hooks);
  time = std::make_unique<HeadlessTime>(*engine, *clock, [this] { app->services.http->waitIdle(); });
}

// The driver holds references into the game and its services; it goes first.
DrivenRun::~DrivenRun() {
  driver.reset();
  time.reset();
  app.reset();
}

void DrivenRun::run(const nlohmann::json& command) {
  driver->runLine(command.dump(), ++line_, time->nowUs());
  app->settle();
  if (driver->busy()) {
    time->passUntil(driver->busyUntilUs(), driver->dragging(),
                    [this](std::int64_t nowUs, bool frame) { driver->timePassed(nowUs, frame); });
    app->settle();
  }
}

}  // namespace lm
