// Feeds script lines to the driver from the window's frame loop.
#include "platform/automation/realtime_script.h"

namespace lm {

RealtimeScript::RealtimeScript(std::shared_ptr<std::istream> in, ScriptDriver& driver, std::function<void()> settle)
    : feed_(std::move(in)), driver_(driver), settle_(std::move(settle)) {}

void RealtimeScript::pump(std::int64_t nowUs) {
  driver_.timePassed(nowUs, true);
  while (!driver_.busy()) {
    std::optional<std::string> line = feed_.next();
    if (!line) {
      finished_ = feed_.ended();
      return;
    }
    driver_.runLine(*line, ++line_, nowUs);
    if (settle_) settle_();
  }
}

}  // namespace lm
