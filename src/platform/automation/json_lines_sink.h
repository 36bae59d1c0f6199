// The event sink of a scripted run: one JSON object per line on an output stream, numbers written
// the same way on every machine.
#pragma once
#include <cstdio>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/event_sink.h"

namespace lm {

// Whole numbers become integers (160.0 prints as 160); others are rounded to a millionth so that
// float noise from layout arithmetic does not reach the output.
nlohmann::json normalizeNumbers(const nlohmann::json& value);

// The event as a JSON object: an "event" member with its name, then one member a field.
nlohmann::json eventJson(const Event& event);
nlohmann::json eventValueJson(const EventValue& value);

// Compact JSON on one line, invalid UTF-8 replaced rather than thrown on.
std::string eventLine(const nlohmann::json& event);

class JsonLinesSink final : public EventSink {
 public:
  explicit JsonLinesSink(std::FILE* out) : out_(out) {}
  // Flushes each line, so a reader sees events as they happen and a kill loses nothing printed.
  void emit(const Event& event) override;

 private:
  std::FILE* out_;
};

}  // namespace lm
