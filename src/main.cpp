// Entry point: hands the command line to the application.
#include <malloc.h>

#include "app/entry.h"

int main(int argc, char** argv) {
  // One heap for every thread. The game's workers (decoding ahead, loading modules, the network)
  // allocate a little and briefly; an arena of their own would keep megabytes of freed pixels
  // resident for the whole run.
  mallopt(M_ARENA_MAX, 1);
  return lm::runGame(argc, argv);
}
