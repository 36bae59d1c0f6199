// Where the platform reports what happens (scene entered, sound started, alert shown, ...), one
// JSON object per event. The automation driver prints them; a normal run drops them.
#pragma once
#include <nlohmann/json.hpp>

namespace lm {

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void emit(const nlohmann::json& event) = 0;  // has an "event" member
};

class NullEventSink final : public EventSink {
 public:
  void emit(const nlohmann::json&) override {}
};

}  // namespace lm
