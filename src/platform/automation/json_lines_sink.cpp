// JSON-lines output of events and number normalisation.
#include "platform/automation/json_lines_sink.h"

#include <cmath>
#include <cstdint>

namespace lm {

// Turns each event into one compact JSON line and writes it out at once. emit calls eventLine,
// which passes the event through normalizeNumbers and then settles the order of its members.
// Normalising rebuilds objects and arrays recursively and changes only floating-point values.
nlohmann::json normalizeNumbers(const nlohmann::json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(d)) return nullptr;
    double rounded = std::round(d * 1e6) / 1e6;
    if (rounded == 0) rounded = 0;  // no "-0"
    // Below 9e15, a little under 2^53, a double holds whole numbers exactly and the cast fits;
    // larger values stay floating-point.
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
    // An event that is no object is wrapped, so each line is still an object.
    out["value"] = norm;
  }
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesSink::emit(const nlohmann::json& event) {
  std::string line = eventLine(event);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace lm
