// Per-build settings: one value for every store target, or an object keyed by store target.
// Built in from settings.json in the data folder, merged with an optional --settings file.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lm {

class BuildSettings {
 public:
  // The names the game knows; a file member outside them is an error.
  static const std::vector<std::string>& knownNames();
  // Merges obj over what is held; false with a reason for a member the game does not know or a
  // value that is neither a string nor an object of strings keyed by store target.
  bool merge(const nlohmann::json& obj, std::string* error);
  // The value for that store target, or nothing (the call that needs it is skipped).
  std::optional<std::string> get(const std::string& name, const std::string& store) const;
  // Reads a JSON file and merges it; false with a reason when it cannot be read or parsed.
  bool mergeFile(const std::string& path, std::string* error);
  static const std::vector<std::string>& storeTargets();

 private:
  std::map<std::string, nlohmann::json> values_;
};

}  // namespace lm
