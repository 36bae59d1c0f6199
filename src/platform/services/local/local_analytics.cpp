// LocalAnalytics: "analytics-init" and "analytics" events, and the event log. The key appears
// only in the analytics-init event, never in the log file.
#include "platform/services/local/local_analytics.h"

#include <nlohmann/json.hpp>

namespace lm {

void LocalAnalytics::start(const std::string& key) {
  started_ = true;
  sink_.emit({"analytics-init", {{"key", key}}});
}

void LocalAnalytics::log(const std::string& name, const AnalyticsParams* params) {
  nlohmann::json p = nlohmann::json::object();
  EventValue shown = EventValue::object();
  if (params)
    for (const auto& [k, v] : *params) {
      p[k] = v;
      shown.set(k, v);
    }
  documents_.appendLine("analytics.jsonl", nlohmann::json{{"name", name}, {"params", p}, {"started", started_}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  sink_.emit({"analytics", {{"name", name}, {"params", std::move(shown)}}});
}

}  // namespace lm
