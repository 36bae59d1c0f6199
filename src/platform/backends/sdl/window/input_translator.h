// SDL events to what the engine understands: touches in content units, key names, life cycle.
#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/engine/input/touch.h"
#include "platform/engine/scene/letterbox.h"

namespace lm {

struct HostInput {
  // Hover: the mouse moved with no button held (pointer empty: it left the window). Wheel: the
  // wheel or a touchpad scrolled by wheelY content units at pointer. Moved: the window moved.
  enum class Kind { Touch, Key, Suspend, Resume, Quit, Resized, Hover, Wheel, Moved };
  Kind kind = Kind::Quit;
  TouchEvent touch;
  KeyEvent key;
  std::optional<Point> pointer;
  double wheelY = 0;
};

// Content units one notch of the wheel scrolls: about one level row.
constexpr double kWheelNotch = 48;

// The key name for an SDL key, or empty for keys the game does not use.
std::string keyName(SDL_Keycode key);

class InputTranslator {
 public:
  // lb maps output pixels to content; pixelsPerWindowX/Y turn mouse (window) coordinates into
  // output pixels on high-density displays; outW/outH size the output for finger events.
  std::optional<HostInput> translate(const SDL_Event& e, const Letterbox& lb, double pixelsPerWindowX,
                                     double pixelsPerWindowY, int outW, int outH);
  bool suspended() const { return suspended_; }

 private:
  static TouchEvent touchAt(TouchPhase phase, const Letterbox& lb, double px, double py, int id);
  bool mouseDown_ = false, suspended_ = false;
  std::map<SDL_FingerID, int> fingers_;  // live fingers and the touch id each was given
  int nextFinger_ = 1;                   // touch id 0 is the mouse
};

}  // namespace lm
