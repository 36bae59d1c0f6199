// The headless script loop.
#include "platform/automation/script_runner.h"

#include <string>

#include "platform/automation/script_lines.h"
#include "platform/services/outside_files.h"

namespace lm {

// Plays a script to its end in virtual time: each line is run or refused, then settled, and a wait
// or drag it began is played out before the next line is read.
void runHeadlessScript(std::istream& in, ScriptDriver& driver, HeadlessTime& time,
                       const std::function<void()>& settle) {
  int number = 0;
  while (std::optional<ScriptLine> line = readScriptLine(in, maxScriptLineBytes)) {
    ++number;
    if (line->tooLong)
      driver.refuseLine(number, tooLongMessage(maxScriptLineBytes));
    else
      driver.runLine(line->text, number, time.nowUs());
    settle();
    if (driver.busy()) {
      time.passUntil(driver.busyUntilUs(), driver.dragging(),
                     [&driver](std::int64_t nowUs, bool frame) { driver.timePassed(nowUs, frame); });
      // passUntil settles before each step, so requests made in its last step are answered here.
      settle();
    }
  }
}

}  // namespace lm
