// The engine as the game sees it: clock, event queue, timers, tweens, frames, the display tree
// with its layers, touch and keys, scenes, alerts, charsets, the random generator, device facts.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input/alerts.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/time/event_queue.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/random.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/time/timers.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/tween.h"
#include "platform/event_sink.h"

namespace lm {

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
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock;
  EventSink& events;
  const DeviceFacts device;
  const double contentWidth, contentHeight;

  std::shared_ptr<Group> stage;  // root of the display tree, content coordinates
  EventQueue queue;
  Timers timers;
  Tweens tweens;
  FrameListeners frames;
  Random random;
  TouchDispatcher touch;
  KeyDispatcher keys;
  Alerts alerts;
  Charsets charsets;
  KeyboardFocus focus;  // keyboard focus and pointer hover over the controls
  // A window on a desktop, where a keyboard is always at hand: every alert shows from the start
  // which button Enter presses. Off for the phone-sized headless runs until a key is used.
  bool keyboardAtHand = false;
  // The player asked for less motion (the desktop's setting, the page's media query, or
  // --reduced-motion): no bursts, fades in place of slides, nothing that flashes, scrolls that
  // jump. Read whenever an animation starts, so a change shows from the next one on.
  bool reducedMotion = false;

  Group& backgroundLayer() { return *background_; }  // beneath every scene
  Group& sceneLayer() { return *scenes_layer_; }
  SceneManager scenes;

  Timers::Id after(double ms, std::function<void()> fn);
  Tweens::Id tween(std::weak_ptr<DisplayObject> target, TweenTo to, double timeMs, double delayMs = 0,
                   Easing easing = Easing::Linear, std::function<void()> onComplete = {});

  // Runs what is due at the clock's current time: posted events, then timers, repeatedly until
  // neither has anything left that is due. True when anything ran.
  bool runDue();
  // One frame of dtMs: tweens, then frame callbacks (particles and scroll momentum among them).
  void frame(double dtMs);
  // Something moves on its own: a tween runs, or a frame callback asked for the next frame.
  bool animating() const { return tweens.active() > 0 || frames.asked(); }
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
