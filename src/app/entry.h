// The program: command line, paths, settings, then one run of the game.
#pragma once

namespace lm {

// Returns the exit status: 0, 1 when start-up was stopped, 2 for a bad command line.
int runGame(int argc, char** argv);

}  // namespace lm
