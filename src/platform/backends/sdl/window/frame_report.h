// The desktop benchmark's hook: with LM_FRAME_REPORT set, a window run prints one line per
// present on stderr, "frame <us>", the time the loop worked for that picture: from the moment
// it woke from a sleep (or the previous present, if it did not sleep since) to the end of the
// present. A screen change that makes the loop decode or lay out for 110 ms shows as 110000.
#pragma once
#include <cstdint>

namespace lm {

class FrameReport {
 public:
  FrameReport();
  void woke();       // the loop has come back from sleeping
  void presented();  // a present has just returned
 private:
  bool on_ = false;
  std::uint64_t since_ = 0;  // performance counter
};

}  // namespace lm
