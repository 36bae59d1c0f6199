// The game run inside this process and driven by script commands given as calls: the binary's own
// wiring (App, headless, with the caller's event sink and network), the script driver and virtual
// time. The scene tests, the monkey and the benchmarks play the game through it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/app.h"
#include "platform/automation/driver.h"
#include "platform/automation/headless_time.h"

namespace lm {

class DrivenRun {
 public:
  // launch.options.headless must be set. onQuit answers the script's quit; by default the command
  // is ignored, since ending the process would end the caller with it.
  explicit DrivenRun(Launch launch, std::function<void()> onQuit = {});
  ~DrivenRun();
  DrivenRun(const DrivenRun&) = delete;
  DrivenRun& operator=(const DrivenRun&) = delete;

  // One script command, then what is due, then the time it asks for: as a headless script runs.
  void run(const nlohmann::json& command);
  std::int64_t nowUs() const { return time->nowUs(); }

  std::unique_ptr<App> app;
  VirtualClock* clock = nullptr;
  Engine* engine = nullptr;
  Game* game = nullptr;
  std::unique_ptr<ScriptDriver> driver;
  std::unique_ptr<HeadlessTime> time;

 private:
  int line_ = 0;
};

}  // namespace lm
