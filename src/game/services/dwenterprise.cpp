// The switched-off second ad network: with useEnterprise false no call goes anywhere.
#include "game/services/dwenterprise.h"

namespace lm {

void DwEnterprise::chartboostStartSession(const std::string&, const std::string&) {
  if constexpr (useEnterprise) ++calls_;
}

void DwEnterprise::chartboostResume(const std::string&, const std::string&) {
  if constexpr (useEnterprise) ++calls_;
}

void DwEnterprise::chartboostMoreGames() {
  if constexpr (useEnterprise) ++calls_;
}

}  // namespace lm
