// Settings that may differ between the targets one build serves: each is one value for every
// target, or an object of values keyed by target. Merged from JSON objects and checked as they come.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lm {

class TargetSettings {
 public:
  // What is wrong with one value of the named setting, or "" when nothing is: the owner's own
  // rules, on top of the check every value gets (no NUL or control character).
  using ValueCheck = std::function<std::string(const std::string& name, const std::string& value)>;

  // names: the settings the owner knows; targets: the keys an object value may have.
  TargetSettings(std::vector<std::string> names, std::vector<std::string> targets, ValueCheck check = {});

  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::string>& targets() const { return targets_; }
  // Merges obj over what is held; false with a reason for a member outside the known names or a
  // value that is neither a string nor an object of strings keyed by known targets.
  bool merge(const nlohmann::json& obj, std::string* error);
  // Reads a JSON file and merges it; false with a reason when it cannot be read or parsed.
  bool mergeFile(const std::string& path, std::string* error);
  // The value for that target, or nothing (the call that needs it is skipped).
  std::optional<std::string> get(const std::string& name, const std::string& target) const;

 private:
  struct Setting {
    std::optional<std::string> every;          // one value for every target
    std::map<std::string, std::string> byTarget;  // otherwise, the targets that have one
  };
  std::vector<std::string> names_, targets_;
  ValueCheck check_;
  std::map<std::string, Setting> values_;
};

}  // namespace lm
