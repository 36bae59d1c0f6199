// The game binary's command line: the options, a parser that only looks at its arguments, and the
// usage text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/store_target.h"

namespace lm {

struct Options {
  std::string store{defaultStoreTarget.name};
  std::string device = "Desktop";
  int screenWidth = 640, screenHeight = 960;
  std::optional<std::string> dataDir, levelsDir, settingsFile, script;
  bool headless = false;
  // Less motion whatever the desktop says (a window otherwise follows the desktop's own setting).
  bool reducedMotion = false;
  std::optional<std::int64_t> clock;  // virtual wall clock at launch, headless only
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error } action = Action::Run;
  Options options;
  std::string error;  // one line, for Action::Error
};

// args are the arguments after the program name. "--name value" and "--name=value" are both taken;
// an option given twice keeps its last value.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

}  // namespace lm
