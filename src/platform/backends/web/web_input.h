// The page's touches, mouse and keys to what the engine understands: one touch sequence per
// finger (the mouse is touch 0), key names as the desktop gives them.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/scene/letterbox.h"
#include "platform/engine/input/touch.h"

namespace lm {

// The key name for a KeyboardEvent.key, or empty for keys the game does not use.
std::string webKeyName(const std::string& key);

// Content units one notch of the wheel scrolls: about one level row, as in a window.
constexpr double kWebWheelNotch = 48;
// A wheel event's deltaY (deltaMode 0 pixels, 1 lines, 2 pages) as content units for
// Engine::wheel, positive showing what lies above. Browsers send about 100 pixels or 3 lines a
// notch, and a touchpad's fractions of that.
double webWheelUnits(double deltaY, int deltaMode);

class WebInput {
 public:
  struct Finger {
    long identifier;
    double x, y;  // output pixels
  };
  // Fingers that changed in one touch event, each given the phase of that event. A second finger
  // down makes a pinch, which is the browser's (the page zooms): the finger the game had is
  // cancelled, so that nothing it pressed acts, and no finger of the pinch reaches the game until
  // every one of them is lifted.
  std::vector<TouchEvent> touches(TouchPhase phase, const std::vector<Finger>& changed, const Letterbox& lb);
  bool pinching() const { return !pinch_.empty(); }
  // Mouse: the left button only, and only while no finger is down (a touch screen also sends
  // mouse events after its touches; the page suppresses them, this is the second guard).
  std::optional<TouchEvent> mouse(TouchPhase phase, double x, double y, const Letterbox& lb);
  // Every finger down, and the mouse button if held, as cancelled; none is down afterwards.
  std::vector<TouchEvent> cancelAll(const Letterbox& lb);
  // Whether the pointer is only passing over (no button held, no finger down): a hover, and the
  // wheel scrolls what is under it.
  bool pointerFree() const { return !mouseDown_ && fingers_.empty() && pinch_.empty(); }

 private:
  static TouchEvent at(TouchPhase phase, const Letterbox& lb, double px, double py, int id);
  struct Live { int id; double x, y; };
  std::map<long, Live> fingers_;  // live fingers: the touch id each was given, where it was last
  std::set<long> pinch_;          // the fingers of a pinch still down
  double mouseX_ = 0, mouseY_ = 0;
  int nextFinger_ = 1;           // touch id 0 is the mouse
  bool mouseDown_ = false;
};

}  // namespace lm
