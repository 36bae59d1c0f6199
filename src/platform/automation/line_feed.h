// Script lines read on a thread of their own, so that a window run's event thread never blocks on
// its input (standard input may be a person typing).
#pragma once
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/script_lines.h"

namespace lm {

class LineFeed {
 public:
  // Starts reading at once; the reader shares the stream, so a run may end before its input does.
  explicit LineFeed(std::shared_ptr<std::istream> in);
  ~LineFeed();                          // the reader is left to finish on its own
  LineFeed(const LineFeed&) = delete;
  LineFeed& operator=(const LineFeed&) = delete;

  std::optional<ScriptLine> next();  // the next line if one has been read; never blocks
  bool ended() const;                 // the input is over and every line has been taken

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace lm
