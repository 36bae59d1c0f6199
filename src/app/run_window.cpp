// Window runs: the real-time loop, with a script (if any) read as time really passes.
#include <cstdio>

#include "app/app.h"
#include "app/run_modes.h"

namespace lm {

int runWindow(App&) {
  std::fprintf(stderr, "lexi-maestro: no window host in this build yet; use --headless\n");
  return 1;
}

}  // namespace lm
