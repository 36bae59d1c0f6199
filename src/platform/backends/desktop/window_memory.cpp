// The window memory file: its JSON form, the checks on reading it back, the atomic write.
#include "platform/backends/desktop/window_memory.h"
#include "platform/engine/log.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace lm {

namespace {

// Desktops of several screens reach a few ten thousand pixels; anything past this is not a place
// a window was ever shown.
constexpr long long kLargest = 100000;

std::optional<int> intAt(const nlohmann::json& j, const char* key, long long lo, long long hi) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  // A number past long long's range is held unsigned; read as long long it would wrap into range.
  if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(hi)) return std::nullopt;
  long long v = it->get<long long>();
  if (v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::optional<WindowPlacement> parsePlacement(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which the object test
  // below rejects too.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  WindowPlacement p;
  auto w = intAt(j, "width", 1, kLargest), h = intAt(j, "height", 1, kLargest);
  if (!w || !h) return std::nullopt;
  p.width = *w;
  p.height = *h;
  auto x = intAt(j, "x", -kLargest, kLargest), y = intAt(j, "y", -kLargest, kLargest);
  // A position counts only as a pair; with one coordinate missing or out of range, the size is
  // still used.
  if (x && y) {
    p.positioned = true;
    p.x = *x;
    p.y = *y;
  }
  auto flag = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
  };
  p.fullscreen = flag("fullscreen");
  p.maximised = flag("maximised");
  return p;
}

std::string placementText(const WindowPlacement& p) {
  nlohmann::ordered_json j;
  j["width"] = p.width;
  j["height"] = p.height;
  if (p.positioned) {
    j["x"] = p.x;
    j["y"] = p.y;
  }
  j["fullscreen"] = p.fullscreen;
  j["maximised"] = p.maximised;
  return j.dump() + "\n";
}

std::optional<WindowPlacement> WindowMemory::recall() {
  std::optional<std::string> text = documents_.read(kFile);
  if (!text) return std::nullopt;
  std::optional<WindowPlacement> p = parsePlacement(*text);
  if (!p) Log::warn(kFile, " is not a window placement; the window opens at its first size");
  // Also cleared when the text was refused, so the next remember with a real size replaces the
  // damaged file.
  written_ = p;
  return p;
}

void WindowMemory::remember(const WindowPlacement& p) {
  // A size that parsePlacement would refuse is not written.
  if (p.width <= 0 || p.height <= 0 || (written_ && *written_ == p)) return;
  if (documents_.writeAtomic(kFile, placementText(p))) {
    written_ = p;
  } else if (!reported_) {
    // Only the first failure is logged. written_ keeps its old value, so a later call tries the
    // write again.
    reported_ = true;
    Log::warn("cannot write ", kFile, "; the window's place is not remembered");
  }
}

}  // namespace lm
