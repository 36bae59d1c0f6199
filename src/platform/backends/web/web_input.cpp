// Touch phases as on the desktop: a finger seen twice going down is ignored, one never seen going
// down is ignored, and a lifted finger's id is not used again.
#include "platform/backends/web/web_input.h"

#include <cctype>

namespace lm {

// Turns what the browser reports into the engine's input: key names, wheel distances and touch
// events. A finger that goes down is either live in fingers_, with a touch id of its own, or part
// of a pinch in pinch_, and while a pinch lasts touches() gives out nothing new. mouse() looks at
// both and stays silent while either holds a finger. cancelAll() empties both and lets go of the
// mouse, so input can start again with nothing held.
std::string webKeyName(const std::string& key) {
  // The size is in bytes, so an accented letter, two bytes in UTF-8, passes this branch by and is
  // looked up in the table.
  if (key.size() == 1) {
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (std::isalpha(c)) return std::string(1, static_cast<char>(std::tolower(c)));
    if (c >= '1' && c <= '4') return key;
    if (c == ' ') return "space";
    return {};
  }
  static const std::pair<const char*, const char*> names[] = {
      {"Escape", "back"},     {"GoBack", "back"},       {"BrowserBack", "back"}, {"Backspace", "backspace"},
      {"Enter", "enter"},     {"Tab", "tab"},           {"ArrowLeft", "left"},   {"ArrowRight", "right"},
      {"ArrowUp", "up"},      {"ArrowDown", "down"},
      // Keyboards with their own keys for accented letters (French, for one) type the base letter.
      {"\xC3\xA8", "e"},      {"\xC3\xA9", "e"},        {"\xC3\xAA", "e"},       {"\xC3\xAB", "e"},
      {"\xC3\x88", "e"},      {"\xC3\x89", "e"},        {"\xC3\xA7", "c"},       {"\xC3\x87", "c"}};
  for (const auto& [from, to] : names)
    if (key == from) return to;
  return {};
}

double webWheelUnits(double deltaY, int deltaMode) {
  // 100 pixels or 3 lines make one notch and give -48; one page counts as three notches and gives
  // -144.
  double notches = deltaMode == 1 ? deltaY / 3 : deltaMode == 2 ? deltaY * 3 : deltaY / 100;
  return -notches * kWebWheelNotch;
}

TouchEvent WebInput::at(TouchPhase phase, const Letterbox& lb, double px, double py, int id) {
  return touchEventAt(phase, lb.toContent({px, py}), id);
}

std::vector<TouchEvent> WebInput::touches(TouchPhase phase, const std::vector<Finger>& changed, const Letterbox& lb) {
  std::vector<TouchEvent> out;
  bool pinch = !pinch_.empty();
  if (phase == TouchPhase::Began && !pinch) {
    // One live finger and one new one make 2, a pinch; an identifier already live adds nothing.
    // Two fingers landing in the same event also make 2, and then neither was ever announced.
    std::size_t down = fingers_.size();
    for (const Finger& f : changed) down += fingers_.count(f.identifier) ? 0 : 1;
    pinch = down >= 2;
    if (pinch) {
      // Two fingers: a pinch. What the first one began is called off.
      for (const auto& [identifier, live] : fingers_) {
        // The event lists only the fingers that changed, so the cancellation uses the last stored
        // position.
        out.push_back(at(TouchPhase::Cancelled, lb, live.x, live.y, live.id));
        pinch_.insert(identifier);
      }
      fingers_.clear();
    }
  }
  // The lift that empties pinch_ is swallowed here too; only the next finger down reaches the
  // game.
  if (pinch) {
    for (const Finger& f : changed) {
      if (phase == TouchPhase::Began) pinch_.insert(f.identifier);
      else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) pinch_.erase(f.identifier);
    }
    return out;
  }
  for (const Finger& f : changed) {
    auto it = fingers_.find(f.identifier);
    if (phase == TouchPhase::Began) {
      if (it != fingers_.end()) continue;
      it = fingers_.emplace(f.identifier, Live{nextFinger_++, f.x, f.y}).first;
    } else if (it == fingers_.end()) {
      continue;
    }
    // Kept for a later cancellation, which comes without a position of its own.
    it->second.x = f.x;
    it->second.y = f.y;
    out.push_back(at(phase, lb, f.x, f.y, it->second.id));
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers_.erase(it);
  }
  return out;
}

std::vector<TouchEvent> WebInput::cancelAll(const Letterbox& lb) {
  std::vector<TouchEvent> out;
  for (const auto& [identifier, live] : fingers_) out.push_back(at(TouchPhase::Cancelled, lb, live.x, live.y, live.id));
  fingers_.clear();
  // Fingers still on the glass are forgotten: their moves and lifts are ignored until they go down
  // again.
  pinch_.clear();
  if (mouseDown_) {
    out.push_back(at(TouchPhase::Cancelled, lb, mouseX_, mouseY_, 0));
    mouseDown_ = false;
  }
  return out;
}

std::optional<TouchEvent> WebInput::mouse(TouchPhase phase, double x, double y, const Letterbox& lb) {
  if (!fingers_.empty() || !pinch_.empty()) return std::nullopt;
  switch (phase) {
    case TouchPhase::Began:
      if (mouseDown_) return std::nullopt;
      mouseDown_ = true;
      break;
    case TouchPhase::Moved:
      if (!mouseDown_) return std::nullopt;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!mouseDown_) return std::nullopt;
      mouseDown_ = false;
      break;
  }
  mouseX_ = x;
  mouseY_ = y;
  return at(phase, lb, x, y, 0);
}

}  // namespace lm
