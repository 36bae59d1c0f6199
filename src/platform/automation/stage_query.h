// What the driver reads off the display tree: the touchable controls, the bitmap texts on screen,
// and where a named target can be tapped.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene/geometry.h"
#include "platform/event.h"

namespace lm {

// Objects with a non-empty id and a touch handler, in drawing order.
std::vector<DisplayObject*> controlsOf(const Group& root);

// The "controls" and "texts" members of the state event.
// visible: shown, and some of it lies inside the screen (when given) and inside every mask above
// it, so a row scrolled out of its list's window reads as not visible. With touch, each control
// also says where it takes touches: hitX, hitY, hitWidth, hitHeight (content units; null on a
// side that has no end, as a touch-anywhere control's).
EventValue controlsState(const Group& root, const Rect& screen = Rect::none(), const TouchDispatcher* touch = nullptr);
EventValue textsState(const Group& root);

struct TapPoint {
  bool ok = false;
  Point at;            // centre of the control as drawn now, content units
  std::string error;   // why it cannot be tapped, when !ok
};

// Of the controls with that id, the topmost one shown; an error when there is none, it is hidden,
// an alert is up, its centre is off the content area, or something touchable covers it there.
TapPoint findTapTarget(const Engine& engine, const std::string& target);

}  // namespace lm
