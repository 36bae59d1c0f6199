// Feeds script lines to the driver from the window's frame loop.
#include "platform/automation/realtime_script.h"

#include "platform/services/outside_files.h"

namespace lm {

RealtimeScript::RealtimeScript(std::shared_ptr<std::istream> in, ScriptDriver& driver, std::function<void()> settle)
    : feed_(std::move(in)), driver_(driver), settle_(std::move(settle)) {}

bool RealtimeScript::pump(std::int64_t nowUs) {
  // A drag moves its touch on every pump and the end of a wait lets time's work run; a wait still
  // going on does nothing, so the window may go on sleeping.
  bool wasBusy = driver_.busy();
  bool did = driver_.dragging();
  driver_.timePassed(nowUs, true);
  if (wasBusy && !driver_.busy()) did = true;
  while (!driver_.busy()) {
    std::optional<ScriptLine> line = feed_.next();
    if (!line) {
      finished_ = feed_.ended();
      return did;
    }
    did = true;
    if (line->tooLong)
      driver_.refuseLine(++line_, tooLongMessage(maxScriptLineBytes));
    else
      driver_.runLine(line->text, ++line_, nowUs);
    if (settle_) settle_();
  }
  return did;
}

std::int64_t RealtimeScript::nextPumpUs(std::int64_t nowUs) const {
  constexpr std::int64_t frameUs = 1000000 / 60;
  if (finished_) return -1;
  if (driver_.busy() && !driver_.dragging()) return driver_.busyUntilUs();
  return nowUs + frameUs;  // a drag moves once a frame; lines arrive from their reader at any time
}

}  // namespace lm
