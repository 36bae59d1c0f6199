// Process start time from /proc and the exit-after-first-frame switch.
#include "platform/backends/sdl/window/first_frame.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace lm {

std::int64_t nsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces and parentheses: fields are counted after its last ')'.
  auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  long hz = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (startTicks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  std::int64_t nowNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  std::int64_t startNs = static_cast<std::int64_t>(startTicks) * (1000000000 / hz);
  return nowNs - startNs;
}

void firstFramePresented() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!std::getenv("LM_EXIT_AFTER_FIRST_FRAME")) return;
  std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(nsSinceProcessStart()));
  std::fflush(stderr);
  // No teardown: closing the audio device alone would cost more than the start-up measured.
  _exit(0);
}

}  // namespace lm
