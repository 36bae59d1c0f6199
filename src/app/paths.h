// Where the game finds its data (images, sounds, fonts, levels, settings.json) and where it keeps
// the player's documents.
#pragma once
#include <string>
#include <vector>

namespace lm {

// The folder holding the running executable, or "" when the system does not say.
std::string executableDir();

// The first candidate that is a directory, else the last candidate.
std::string firstExistingDir(const std::vector<std::string>& candidates);

// The data root: <exe dir>/../share/lexi-maestro when installed, else the source tree of this
// build, else the install location it was configured for.
std::string findDataRoot(const std::string& exeDir);

// $XDG_DATA_HOME/lexi-maestro (an absolute XDG_DATA_HOME only), else ~/.local/share/lexi-maestro;
// "" when neither variable helps. Either argument may be null.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// mkdir -p; false with a reason when the folder cannot be had.
bool makeDirectories(const std::string& dir, std::string* error);

}  // namespace lm
