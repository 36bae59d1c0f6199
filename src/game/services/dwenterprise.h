// In front of the second ad network (sessions and its more-apps page). Switched off in this build,
// so every operation does nothing and the network's client is never loaded.
#pragma once
#include <string>

namespace lm {

class DwEnterprise {
 public:
  static constexpr bool useEnterprise = false;
  void chartboostStartSession(const std::string& appId, const std::string& signature);
  void chartboostResume(const std::string& appId, const std::string& signature);
  void chartboostMoreGames();
  int calls() const { return calls_; }  // how many calls reached the network (tests)

 private:
  int calls_ = 0;
};

}  // namespace lm
