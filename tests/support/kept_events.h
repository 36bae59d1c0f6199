// An event sink that keeps every event, as the JSON the automation prints, for a test to read.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/json_lines_sink.h"
#include "platform/event_sink.h"
#include "tests/support/event_lines.h"

namespace lm {

class KeptEvents final : public EventSink {
 public:
  void emit(const Event& event) override { events.push_back(eventJson(event)); }
  // The events of one kind ("sound", "alert", ...), in order.
  std::vector<nlohmann::json> of(const std::string& kind) const { return test::eventsNamed(events, kind); }
  std::vector<nlohmann::json> events;
};

}  // namespace lm
