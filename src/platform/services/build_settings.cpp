// BuildSettings: the per-build settings, checked member by member as they are merged.
#include "platform/services/build_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/store_target.h"

namespace lm {

namespace {
bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}
// A setting is an id, a host or an address: a NUL would cut it short where it is used (reported
// whole, fetched cut), and no control character belongs in one.
bool hasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}
// Settings that are read as a count of milliseconds: one to six digits, not zero.
bool isMilliseconds(const std::string& s) {
  return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         s.find_first_not_of('0') != std::string::npos;
}
// What is wrong with one value of a setting, or "" when nothing is.
std::string problem(const std::string& name, const std::string& value) {
  if (hasControl(value)) return "holds a NUL or a control character";
  if (name == "newsTimeoutMs" && !isMilliseconds(value)) return "must be a whole number of milliseconds";
  return "";
}
}  // namespace

const std::vector<std::string>& BuildSettings::knownNames() {
  static const std::vector<std::string> names = {
      "analyticsKey",    "leaderboardCategory", "appStoreId",        "nookEan",          "amazonPackage",
      "googlePackage",   "windowsStoreId",      "signupForm",        "facebookPageId",   "twitterHandle",
      "facebookPageUrl", "twitterProfileUrl",   "vungleAppId",       "chartboostAppId",  "chartboostAppSignature",
      "newsHost",        "homePage",            "newsTimeoutMs"};
  return names;
}

const std::vector<std::string>& BuildSettings::storeTargets() {
  static const std::vector<std::string> stores = [] {
    std::vector<std::string> names;
    for (const StoreTarget& t : lm::storeTargets) names.emplace_back(t.name);
    return names;
  }();
  return stores;
}

bool BuildSettings::merge(const nlohmann::json& obj, std::string* error) {
  if (!obj.is_object()) {
    fail(error, "settings must be a JSON object");
    return false;
  }
  // Check everything first, so a bad file changes nothing.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (!contains(knownNames(), it.key())) {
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
    for (auto s = v.begin(); s != v.end(); ++s) {
      if (!contains(storeTargets(), s.key())) {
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
  for (auto it = obj.begin(); it != obj.end(); ++it) values_[it.key()] = it.value();
  return true;
}

bool BuildSettings::mergeFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail(error, "cannot read " + path);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    fail(error, path + " is not valid JSON");
    return false;
  }
  return merge(j, error);
}

std::optional<std::string> BuildSettings::get(const std::string& name, const std::string& store) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  const nlohmann::json& v = it->second;
  if (v.is_string()) return v.get<std::string>();
  auto s = v.find(store);
  if (s == v.end() || !s->is_string()) return std::nullopt;
  return s->get<std::string>();
}

}  // namespace lm
