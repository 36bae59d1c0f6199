// DwAnalytics: starts the analytics service and forwards events, where the store has one.
#include "game/services/dwanalytics.h"

namespace lm {

void DwAnalytics::init(const std::string& key) {
  if (store_.analytics == StoreTarget::Analytics::NoService) return;
  if (key.empty()) return;  // a store target without a key skips the call that needs it
  service_.start(key);
}

void DwAnalytics::logEvent(const std::string& name, const std::optional<AnalyticsParams>& params) {
  if (store_.analytics == StoreTarget::Analytics::NoService) return;
  service_.log(name.empty() ? std::string("none") : name, params ? &*params : nullptr);
}

}  // namespace lm
