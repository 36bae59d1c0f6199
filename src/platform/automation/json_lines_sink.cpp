// JSON-lines output of events and number normalisation.
#include "platform/automation/json_lines_sink.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace lm {

// Turns an event into one line of JSON on a C stream. emit builds an object with eventJson, which
// converts field values recursively through eventValueJson; eventLine then normalises the numbers,
// puts "event" first and dumps the text, and emit adds the newline, writes and flushes. Only the
// stream pointer is kept between calls, so no line depends on the one before.
nlohmann::json eventValueJson(const EventValue& value) {
  switch (value.kind()) {
    case EventValue::Kind::Null:
      return nullptr;
    case EventValue::Kind::Bool:
      return value.boolean();
    case EventValue::Kind::Integer:
      return value.integer();
    case EventValue::Kind::Number:
      return value.number();
    case EventValue::Kind::String:
      return value.string();
    case EventValue::Kind::List: {
      nlohmann::json out = nlohmann::json::array();
      for (const EventValue& item : value.items()) out.push_back(eventValueJson(item));
      return out;
    }
    case EventValue::Kind::Object: {
      nlohmann::json out = nlohmann::json::object();
      for (const EventField& f : value.fields()) out.emplace(f.name, eventValueJson(f.value));
      return out;
    }
  }
  return nullptr;
}

nlohmann::json eventJson(const Event& event) {
  nlohmann::json out = nlohmann::json::object();
  out["event"] = event.name;
  // emplace does not overwrite, so a field itself called "event" gives way to the event's name,
  // and of two fields with the same name the first stays.
  for (const EventField& f : event.fields) out.emplace(f.name, eventValueJson(f.value));
  return out;
}

nlohmann::json normalizeNumbers(const nlohmann::json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d)) return nullptr;
    // 0.30000000000000004 scales to just over 300000, rounds to 300000 and comes back as 0.3.
    double rounded = std::round(d * 1e6) / 1e6;
    if (rounded == 0) rounded = 0;  // no "-0"
    // Below 9e15, which is under 2^53, a double holds each whole number exactly and the cast fits
    // 64 bits; larger whole values stay floating point.
    if (std::floor(rounded) == rounded && std::fabs(rounded) < 9e15) return static_cast<std::int64_t>(rounded);
    return rounded;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = normalizeNumbers(it.value());
    return out;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(normalizeNumbers(item));
    return out;
  }
  return value;
}

std::string eventLine(const nlohmann::json& event) {
  nlohmann::json norm = normalizeNumbers(event);
  // "event" leads so a reader sees the kind first; the other members follow in key order.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (norm.is_object() && norm.contains("event")) out["event"] = norm["event"];
  if (norm.is_object()) {
    for (auto it = norm.begin(); it != norm.end(); ++it)
      if (it.key() != "event") out[it.key()] = it.value();
  } else {
    out["value"] = norm;
  }
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesSink::emit(const Event& event) {
  std::string line = eventLine(eventJson(event));
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace lm
