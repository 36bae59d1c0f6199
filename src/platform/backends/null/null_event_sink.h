// An event sink with no printer that keeps every event for a test to read (the one that drops
// them, NullEventSink, sits beside the interface).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/event_sink.h"

namespace lm {

class KeptEvents final : public EventSink {
 public:
  void emit(const nlohmann::json& event) override { events.push_back(event); }
  // The events of one kind ("sound", "alert", ...), in order.
  std::vector<nlohmann::json> of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
      if (e.value("event", "") == kind) out.push_back(e);
    return out;
  }
  std::vector<nlohmann::json> events;
};

}  // namespace lm
