// BuildSettings: the names the game knows, its store targets, and what each value must look like.
#include "game/build_settings.h"

#include <algorithm>

#include "game/store_target.h"

namespace lm {

namespace {
// Settings that are read as a count of milliseconds: one to six digits, not zero.
bool isMilliseconds(const std::string& s) {
  return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         s.find_first_not_of('0') != std::string::npos;
}
// What is wrong with one value of a setting, or "" when nothing is.
std::string problem(const std::string& name, const std::string& value) {
  if (name == "newsTimeoutMs" && !isMilliseconds(value)) return "must be a whole number of milliseconds";
  return "";
}
}  // namespace

BuildSettings::BuildSettings() : TargetSettings(knownNames(), storeTargets(), problem) {}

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

}  // namespace lm
