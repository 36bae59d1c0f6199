// The start-up benchmark's hook: report the first presented frame and leave.
#pragma once
#include <cstdint>

namespace lm {

// Nanoseconds since the kernel started this process (its start time in /proc/self/stat against
// CLOCK_BOOTTIME). The kernel keeps that start in clock ticks, so the figure is good to one tick
// (10 ms at the usual 100 Hz); it counts exec, the dynamic loader and static constructors,
// which a clock read in main would miss. The benchmark driver times each run from its own
// spawn as well, to the microsecond. Negative when /proc cannot be read.
std::int64_t nsSinceProcessStart();

// Call right after a present. With LM_EXIT_AFTER_FIRST_FRAME set, the first call prints
// "first-frame <ns>" on stderr and ends the process with status 0 at once.
void firstFramePresented();

}  // namespace lm
