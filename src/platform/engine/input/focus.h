// Keyboard focus and pointer hover over the press-to-activate controls of the screen on show.
// Tab (and Shift+Tab) walk the controls in reading order, the arrow keys move to the nearest one in
// their direction, Enter or Space press the focused control as a tap would, Escape presses the
// screen's back arrow. The ring that shows the focus appears only once a key has moved it and goes
// at the next touch or click; a fainter ring follows the mouse pointer over a control.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/scene/display.h"

namespace lm {

class Engine;
class ScrollView;
struct KeyEvent;

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Engine& engine);
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The layer the rings are drawn in; the engine puts it above the scenes.
  std::shared_ptr<Group> layer() const { return layer_; }

  // A press-to-activate control (makePressControl registers each); enabled says when it takes
  // touches at all, view is the scroll view it lies in (scrolled into sight when focused).
  void add(const std::shared_ptr<DisplayObject>& control, std::function<bool()> enabled, ScrollView* view);

  // A key the game's own listeners left alone. True when it was used.
  bool key(const KeyEvent& ev);
  // The control that Enter and Space press while no key has put the focus anywhere (the main
  // menu's Play); forgotten when it goes with its screen.
  void setDefault(const std::shared_ptr<DisplayObject>& control) { default_ = control; }
  // A touch or a click began: the focus ring goes until a key moves it again.
  void pointerUsed();
  // The mouse pointer is at p with no button held (nothing: it left the window). Answers whether
  // it is over a control, for the pointer's shape.
  bool hover(std::optional<Point> p);
  // After every frame: the rings follow their controls (scrolled, shrunk, gone with their screen).
  void update();

  // Whether a key has moved the focus since the last touch: alerts then show their Enter button.
  bool keyboardMode() const { return keyboardMode_; }
  const DisplayObject* focused() const;  // the control a key put the focus on, or nullptr
  bool ringShown() const;                // drawn now (the focused control may be scrolled away)

  // For whoever describes the screen (the page's accessible layer): whether obj is a control the
  // focus knows, and whether it takes touches now.
  enum class Control { None, Enabled, Disabled };
  Control controlState(const DisplayObject& obj);
  // The ring onto obj as a key would move it there (scrolled into sight), or press obj as Enter
  // does on it: only while it could take the focus. False when it cannot.
  bool focusOn(const DisplayObject& obj);
  bool pressOn(const DisplayObject& obj);

  // Touch id of the taps that Enter and Space make; never a finger's or the mouse's.
  static constexpr int kKeyTouchId = -7;

 private:
  struct Entry {
    std::weak_ptr<DisplayObject> control;
    std::function<bool()> enabled;
    ScrollView* view = nullptr;
  };
  std::vector<const Entry*> candidates();  // live, enabled, on the stage; in reading order
  const Entry* candidate(const DisplayObject& obj);
  const Entry* entryOf(const DisplayObject* obj);
  bool move(const std::string& name);
  void press(const Entry& e);
  void pressBack();
  void reveal(const Entry& e, double timeMs);
  void placeRing(Group& ring, const DisplayObject* target, double gap);
  void hoverAt(std::optional<Point> p);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::shared_ptr<Group> layer_, focusRing_, hoverRing_;
  std::weak_ptr<DisplayObject> focused_, hovered_, default_;
  std::optional<Point> pointer_;
  bool keyboardMode_ = false;
  bool active_ = false;  // a key placed the focus (the ring shows wherever its control can be seen)
  // The ring went to a new screen's first control by itself: the first Tab lands there (on the
  // level menu's first row, say) rather than passing it.
  bool placedByScreen_ = false;
};

}  // namespace lm
