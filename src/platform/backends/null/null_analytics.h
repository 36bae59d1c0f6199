// Analytics with no service behind it: keeps the keys it was started with and the events it was
// handed, so that a test can read what the game logged.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

namespace lm {

class NullAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::optional<AnalyticsParams> params;  // nullopt: logged by name alone
    bool operator==(const Event&) const = default;
  };
  void start(const std::string& key) override { keys.push_back(key); }
  void log(const std::string& name, const AnalyticsParams* params) override {
    events.push_back({name, params ? std::optional<AnalyticsParams>(*params) : std::nullopt});
  }
  std::vector<std::string> keys;
  std::vector<Event> events;
};

}  // namespace lm
