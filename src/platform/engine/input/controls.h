// The controls every screen shares: press-to-activate (with the drag hand-off variant), the
// touch-anywhere control, and the rule that alert handlers act only on a button press.
#pragma once
#include <functional>
#include <memory>

#include "platform/engine/input/alerts.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/input/touch.h"

namespace lm {

class Engine;
class ScrollView;

struct PressOptions {
  double pressScale = 0.95;
  std::function<void()> sound;   // played on a release inside, before the action
  std::function<void()> action;
  // The scale the control returns to when the finger leaves, the touch is cancelled or ends
  // (1 unless given; a letter tile in a slot returns to its placed scale).
  std::function<double()> restScale;
  // Drag hand-off: a move of more than dragThreshold from the touch's start along either axis
  // restores the scale, releases the focus and hands the event to the scroll view.
  ScrollView* scrollView = nullptr;
  double dragThreshold = 5;
  // When set and false, the control ignores touches entirely (a removed or locked tile); a
  // touch it holds when it turns false only restores its scale at the end, with no sound or action.
  std::function<bool()> enabled;
};

// Press: shrink about the centre to pressScale and take the focus. Move outside: restore the
// scale (moving back does not shrink it again). Cancel: restore, release, nothing else. Release:
// restore, release, and if inside (bounds as drawn when the event arrives; with the dispatcher's
// minHitSize, those grown to it within the hit area the press began in) sound then action.
// Every event is reported handled.
void makePressControl(Engine& engine, const std::shared_ptr<DisplayObject>& obj, PressOptions opts);

// Acts on every release, wherever it lands (in the bands beside the content area too, whatever
// obj's size); presses and moves do nothing; handles every event.
void makeTouchAnywhere(TouchDispatcher& touch, DisplayObject& obj, std::function<void()> onRelease);

// Wraps a handler so that it runs only when a button was pressed, with the 1-based index.
AlertHandler onButton(std::function<void(int index)> fn);

}  // namespace lm
