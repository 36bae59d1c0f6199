// Per-build settings as the screens ask for them.
#include "game/context.h"

#include "platform/services/target_settings.h"

namespace lm {

std::string GameContext::setting(const std::string& name) const {
  return platform.buildSettings.get(name, std::string(store.name)).value_or("");
}

}  // namespace lm
