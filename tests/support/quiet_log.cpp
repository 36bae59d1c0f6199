// Linked into every test program: the faults the tests provoke on purpose would otherwise each
// print a line of the game's log among the test output. A program's own stderr (a spawned game)
// is untouched.
#include "platform/engine/log.h"

namespace {
const bool quiet = (lm::Log::setQuiet(true), true);
}  // namespace
