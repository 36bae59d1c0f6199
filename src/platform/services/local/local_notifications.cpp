// LocalNotifications: the pending list on disk and the "notification" events.
#include "platform/services/local/local_notifications.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace lm {

namespace {
// The pending list lives in memory and is mirrored to disk: the constructor loads it; schedule and
// cancelAll change it, rewrite the whole file, then emit their event. Delays are stored as given,
// with no time of scheduling.
constexpr const char* fileName = "notifications.json";

// Whole seconds are written as integers, so the events read as the reminder schedule does.
bool whole(double d) { return std::trunc(d) == d && std::fabs(d) < 9.0e15; }
// 5.0 becomes the integer 5 and 2.5 stays a double; NaN and infinities fail whole, so they are
// never cast.
nlohmann::json seconds(double d) {
  if (whole(d)) return static_cast<std::int64_t>(d);
  return d;
}
EventValue secondsValue(double d) {
  if (whole(d)) return static_cast<std::int64_t>(d);
  return d;
}
}  // namespace

LocalNotifications::LocalNotifications(EventSink& sink, Documents& documents) : sink_(sink), documents_(documents) {
  std::optional<std::string> text = documents_.read(fileName);
  if (!text) return;
  // Parsing without exceptions turns bad JSON into a discarded value, which the array check then
  // rejects.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_array()) return;  // a damaged list only means nothing is left to cancel
  for (const nlohmann::json& n : j) {
    if (!n.is_object()) continue;
    auto delay = n.find("delay");
    auto msg = n.find("text");
    auto sound = n.find("sound");
    // One malformed entry is skipped without losing the others; the next store drops it from the
    // file.
    if (delay == n.end() || !delay->is_number() || msg == n.end() || !msg->is_string() || sound == n.end() ||
        !sound->is_string())
      continue;
    pending_.push_back({delay->get<double>(), msg->get<std::string>(), sound->get<std::string>()});
  }
}

void LocalNotifications::schedule(double delaySeconds, const std::string& text, const std::string& sound) {
  pending_.push_back({delaySeconds, text, sound});
  store();
  sink_.emit({"notification", {{"action", "schedule"}, {"delay", secondsValue(delaySeconds)}, {"text", text},
              {"sound", sound}}});
}

void LocalNotifications::cancelAll() {
  pending_.clear();
  store();
  sink_.emit({"notification", {{"action", "cancelAll"}}});
}

void LocalNotifications::store() {
  nlohmann::json j = nlohmann::json::array();
  for (const Pending& p : pending_) j.push_back({{"delay", seconds(p.delay)}, {"text", p.text}, {"sound", p.sound}});
  // Invalid UTF-8 is replaced instead of throwing, so a reloaded text may differ from the
  // scheduled one.
  documents_.writeAtomic(fileName, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace lm
