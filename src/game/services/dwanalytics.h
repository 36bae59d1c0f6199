// In front of the analytics service: started with the store's key; events forwarded by name.
#pragma once
#include <optional>
#include <string>

#include "game/store_target.h"
#include "platform/services/analytics.h"

namespace lm {

class DwAnalytics {
 public:
  DwAnalytics(const StoreTarget& store, AnalyticsService& service) : store_(store), service_(service) {}
  void init(const std::string& key);
  // An empty name is logged as "none"; nothing at all reaches the service where the
  // store target has none.
  void logEvent(const std::string& name, const std::optional<AnalyticsParams>& params = std::nullopt);

 private:
  const StoreTarget& store_;
  AnalyticsService& service_;
};

}  // namespace lm
