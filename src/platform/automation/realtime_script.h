// A script in a window run: read as real time passes, one step per frame; a wait really waits.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>

#include "platform/automation/driver.h"
#include "platform/automation/line_feed.h"

namespace lm {

class RealtimeScript {
 public:
  RealtimeScript(std::shared_ptr<std::istream> in, ScriptDriver& driver, std::function<void()> settle);
  // Called once per frame at the engine clock's time: carries on a wait or drag, then runs lines
  // until one takes time or none is ready. True when anything was done.
  bool pump(std::int64_t nowUs);
  // When the script next needs a pump (engine clock us): the end of its wait, the next frame of a
  // drag, or soon when it may have lines to read; negative once it has ended.
  std::int64_t nextPumpUs(std::int64_t nowUs) const;
  bool finished() const { return finished_; }  // the script has ended

 private:
  LineFeed feed_;
  ScriptDriver& driver_;
  std::function<void()> settle_;
  int line_ = 0;
  bool finished_ = false;
};

}  // namespace lm
