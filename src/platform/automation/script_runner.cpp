// The headless script loop.
#include "platform/automation/script_runner.h"

#include <string>

namespace lm {

// Gives the driver one line at a time with its number, counted from 1, and settles after each; if
// the line leaves the driver busy, time passes to the driver's deadline before the next is read.
void runHeadlessScript(std::istream& in, ScriptDriver& driver, HeadlessTime& time,
                       const std::function<void()>& settle) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    driver.runLine(line, number, time.nowUs());
    settle();
    if (driver.busy()) {
      time.passUntil(driver.busyUntilUs(), driver.dragging(),
                     [&driver](std::int64_t nowUs, bool frame) { driver.timePassed(nowUs, frame); });
      settle();
    }
  }
}

}  // namespace lm
