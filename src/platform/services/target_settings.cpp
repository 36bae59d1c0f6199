// TargetSettings: settings per target, checked member by member as they are merged.
#include "platform/services/target_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/outside_files.h"

namespace lm {

namespace {
bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
// Callers may pass a null error when they need no reason; the false result is still theirs to
// return.
void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}
// A setting is an id, a host or an address: a NUL would cut it short where it is used (reported
// whole, fetched cut), and no control character belongs in one.
bool hasControl(const std::string& s) {
  // Plain char may be signed, so without the cast a UTF-8 byte such as 0xC3 would compare as -61,
  // below 0x20, and accented text would be refused.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
}  // namespace

TargetSettings::TargetSettings(std::vector<std::string> names, std::vector<std::string> targets, ValueCheck check)
    : names_(std::move(names)), targets_(std::move(targets)), check_(std::move(check)) {}

// Works in two passes over obj: the first only checks and may return false, the second only
// stores. Successive merges layer, with later values winning and settings absent from obj keeping
// what they held.
bool TargetSettings::merge(const nlohmann::json& obj, std::string* error) {
  if (!obj.is_object()) {
    fail(error, "settings must be a JSON object");
    return false;
  }
  // The control-character test comes first, so check_ is handed only values that passed it. An
  // empty check_ has to be skipped, since calling an empty std::function throws.
  auto problem = [this](const std::string& name, const std::string& value) -> std::string {
    if (hasControl(value)) return "holds a NUL or a control character";
    return check_ ? check_(name, value) : "";
  };
  // Check everything first, so a bad file changes nothing.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (!contains(names_, it.key())) {
      fail(error, "unknown setting \"" + it.key() + "\"");
      return false;
    }
    const nlohmann::json& v = it.value();
    if (v.is_string()) {
      if (std::string why = problem(it.key(), v.get<std::string>()); !why.empty()) {
        fail(error, "setting \"" + it.key() + "\" " + why);
        return false;
      }
      continue;
    }
    if (!v.is_object()) {
      fail(error, "setting \"" + it.key() + "\" must be a string or an object keyed by store target");
      return false;
    }
    // An empty object passes this loop and is stored with no values, so get then finds nothing for
    // any target.
    for (auto s = v.begin(); s != v.end(); ++s) {
      if (!contains(targets_, s.key())) {
        fail(error, "setting \"" + it.key() + "\": unknown store target \"" + s.key() + "\"");
        return false;
      }
      if (!s.value().is_string()) {
        fail(error, "setting \"" + it.key() + "\" for " + s.key() + " must be a string");
        return false;
      }
      if (std::string why = problem(it.key(), s.value().get<std::string>()); !why.empty()) {
        fail(error, "setting \"" + it.key() + "\" for " + s.key() + " " + why);
        return false;
      }
    }
  }
  // A member replaces the setting of that name as a whole.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    // Starts empty for each member, so targets held earlier don't survive: {"a": "1", "b": "2"}
    // followed by {"a": "3"} leaves nothing for b.
    Setting setting;
    if (it.value().is_string()) {
      setting.every = it.value().get<std::string>();
    } else {
      // These get calls rely on the first pass having proved the types; on a non-string they would
      // throw.
      for (auto s = it.value().begin(); s != it.value().end(); ++s) setting.byTarget[s.key()] = s.value().get<std::string>();
    }
    values_[it.key()] = std::move(setting);
  }
  return true;
}

bool TargetSettings::mergeFile(const std::string& path, std::string* error) {
  const FileRead file = readRegularFile(path, maxSettingsFileBytes);
  if (!file.bytes) {
    fail(error, "cannot read " + path + ": " + file.why);
    return false;
  }
  // The false turns parse exceptions off, so malformed text comes back as a discarded value,
  // tested below.
  nlohmann::json j = nlohmann::json::parse(*file.bytes, nullptr, false);
  if (j.is_discarded()) {
    fail(error, path + " is not valid JSON");
    return false;
  }
  return merge(j, error);
}

// The target is not checked against targets_: an unknown one still receives a value set for every
// target, and otherwise nothing.
std::optional<std::string> TargetSettings::get(const std::string& name, const std::string& target) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  const Setting& setting = it->second;
  if (setting.every) return setting.every;
  auto s = setting.byTarget.find(target);
  if (s == setting.byTarget.end()) return std::nullopt;
  return s->second;
}

}  // namespace lm
