// Runs a whole script in headless mode: each line, then everything due, then the time it asks for.
#pragma once
#include <functional>
#include <istream>

#include "platform/automation/driver.h"
#include "platform/automation/headless_time.h"

namespace lm {

// settle handles everything due now (network answers waited for). Returns at the end of the script.
void runHeadlessScript(std::istream& in, ScriptDriver& driver, HeadlessTime& time,
                       const std::function<void()>& settle);

}  // namespace lm
