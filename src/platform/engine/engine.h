// The engine as the game sees it: clock, event queue, timers, tweens, frames, the display tree
// with its layers, touch and keys, scenes, alerts, charsets, the random generator, device facts.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/easing.h"

namespace lm {

class Alerts;
class Announcements;
class Charsets;
class Clock;
class DisplayObject;
class EventQueue;
class EventSink;
class FrameListeners;
class Group;
class KeyboardFocus;
class KeyDispatcher;
class Random;
class SceneManager;
class Timers;
class TouchDispatcher;
class Tweens;
struct KeyEvent;
struct Point;
struct Rect;
struct TouchEvent;
struct TweenTo;

struct DeviceFacts {
  std::string store;  // the name of the store the build serves; the game reads "" as its default
  std::string model = "Desktop";
  int pixelWidth = 640, pixelHeight = 960;  // portrait
};

class Engine {
  // Declared first: the layers exist before the dispatchers and the scene manager that use them.
  std::shared_ptr<Group> background_, scenes_layer_;

 public:
  Engine(Clock& clock, EventSink& sink, DeviceFacts device, double contentWidth, double contentHeight);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock;
  EventSink& events;
  const DeviceFacts device;
  const double contentWidth, contentHeight;

  std::shared_ptr<Group> stage;  // root of the display tree, content coordinates

 private:
  // Holds the queue, timers, tweens and the rest named below, so that a file that includes this
  // one compiles only the headers of the parts it uses.
  struct Parts;
  std::unique_ptr<Parts> parts_;

 public:
  EventQueue& queue;
  Timers& timers;
  Tweens& tweens;
  FrameListeners& frames;
  Random& random;
  TouchDispatcher& touch;
  KeyDispatcher& keys;
  Alerts& alerts;
  Charsets& charsets;
  KeyboardFocus& focus;  // keyboard focus and pointer hover over the controls
  Announcements& announcements;  // what the game says aloud, for whoever voices it
  // A window on a desktop, where a keyboard is always at hand: every alert shows from the start
  // which button Enter presses. Off for the phone-sized headless runs until a key is used.
  bool keyboardAtHand = false;
  // The player asked for less motion (the desktop's setting, the page's media query, or
  // --reduced-motion): no bursts, fades in place of slides, nothing that flashes, scrolls that
  // jump. Read whenever an animation starts, so a change shows from the next one on.
  bool reducedMotion = false;

  Group& backgroundLayer() { return *background_; }  // beneath every scene
  Group& sceneLayer() { return *scenes_layer_; }
  SceneManager& scenes;

  std::uint64_t after(double ms, std::function<void()> fn);  // a Timers::Id
  std::uint64_t tween(std::weak_ptr<DisplayObject> target, TweenTo to, double timeMs, double delayMs = 0,
                      Easing easing = Easing::Linear, std::function<void()> onComplete = {});  // a Tweens::Id

  // Runs what is due at the clock's current time: posted events, then timers, repeatedly until
  // neither has anything left that is due. True when anything ran.
  bool runDue();
  // One frame of dtMs: tweens, then frame callbacks (particles and scroll momentum among them).
  void frame(double dtMs);
  // Something moves on its own: a tween runs, or a frame callback asked for the next frame.
  bool animating() const;
  // A touch from the host: to the alert when one is up, else to the display tree.
  void touchInput(TouchEvent ev);
  // A key from the host: to the alert when one is up (it takes every key), else to the game's
  // key listeners. True when consumed.
  bool keyInput(const KeyEvent& ev);
  // The mouse pointer moved with no button held (nothing: it left the window). True when it is
  // over a control.
  bool pointerAt(std::optional<Point> p);
  // The mouse wheel or a touchpad scroll at p: dy content units, positive showing what lies above.
  // True when a scroll view took it.
  bool wheel(Point p, double dy);
  // A finger's size in content units on the screen the game is shown on (0: none): the smallest
  // hit area of a control and the smallest height of an alert's buttons.
  void setMinTouchSize(double units);
  // The part of the content plane the output shows (more than the content area where the window's
  // shape leaves bands): the background layer is scaled about the content's centre to cover it.
  void fillBackground(Rect visible);

 private:
  struct AlertTouch { int touchId; std::uint64_t alertId; int button; };
  std::vector<AlertTouch> alertTouches_;  // touches that began while an alert was up
  std::vector<std::string> alertKeys_;  // keys pressed while an alert was up: their releases are its too
  std::vector<int> gameTouches_;          // touches in progress in the display tree
};

}  // namespace lm
