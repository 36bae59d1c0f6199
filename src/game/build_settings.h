// The game's per-build settings: one value for every store target, or an object keyed by store
// target. Built in from settings.json in the data folder, merged with an optional --settings file.
#pragma once
#include <string>
#include <vector>

#include "platform/services/target_settings.h"

namespace lm {

class BuildSettings : public TargetSettings {
 public:
  BuildSettings();
  // The names the game knows; a file member outside them is an error.
  static const std::vector<std::string>& knownNames();
  // The names of the store targets, the keys an object value may have.
  static const std::vector<std::string>& storeTargets();
};

}  // namespace lm
