// The page's loop: input from the canvas and the window, what is due, frames on the browser's
// animation frames, drawn only when the picture changes. A still page asks for no frames at all:
// it sleeps until input, the next timer or a wake() from outside (a network answer, a command).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <variant>

#include "platform/engine/engine.h"
#include "platform/backends/web/web_input.h"
#include "platform/draw/canvas.h"

namespace lm {

struct WebHostCallbacks {
  std::function<void()> onSuspend, onResume;
  // Keys the host wants first (the back key, say); true when consumed.
  std::function<bool(const KeyEvent&)> onKey;
  // After each frame's update, before drawing (the page's automation carries on from here).
  std::function<void()> afterUpdate;
  // Whether something outside the engine still needs frames (a command being carried out).
  std::function<bool()> busy;
  // After a frame was drawn, with what the frame cost: update and drawing, in milliseconds (with
  // finishDrawing, until WebGL has carried the drawing out).
  std::function<void(double costMs)> onDrawn;
  bool finishDrawing = false;
  // While true (a save still on its way to storage), touches and keys wait, in their order, so
  // that the game handles nothing more before what it saved is kept.
  std::function<bool()> holdInput;
  // After each frame's update, before drawing, with whether the picture may have changed (the
  // page's accessible layer looks again then).
  std::function<void(bool changed)> beforeDrawing;
};

class WebHost {
 public:
  // Draws on drawing, which draws into the page's canvas element; canvas is that element's CSS
  // selector ("#canvas").
  WebHost(Engine& engine, Canvas& drawing, const char* canvas, WebHostCallbacks callbacks);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Asks for frames again when the loop is asleep; harmless when it runs.
  void wake();
  bool asleep() const { return !running_; }
  std::uint64_t framesDrawn() const { return drawn_; }
  // For SystemServices::requestSuspend: a page cannot send itself to the background, so the
  // suspend event is delivered as if it had gone there.
  void requestSuspend();
  // The page covers the game (a phone turned on its side): the game is suspended, hears no input,
  // moves and draws nothing until it is uncovered, and is resumed then. A touch in progress is
  // cancelled.
  void setCovered(bool covered);
  bool covered() const { return covered_; }
  // A touch on the page outside the canvas (the strips a phone's safe areas leave around it),
  // at a point in the page's CSS pixels.
  void pageTouch(TouchPhase phase, long identifier, double clientX, double clientY);
  // Input that is neither a touch nor a key (the page's accessible layer: an element activated
  // or focused): it waits behind a save, in its order with the touches and keys, as they do.
  void input(std::function<void()> action);

 private:
  static int onFrame(double time, void* self);
  static void onTimer(void* self);
  bool frame();
  void sleep();
  void sizeCanvas();
  void touch(const TouchEvent& ev);
  void key(const KeyEvent& ev);
  void hover(std::optional<Point> p);  // the pointer over the page with no button held, or gone
  bool holding() const;
  using Input = std::variant<TouchEvent, KeyEvent, std::function<void()>>;
  void deliver(const Input& ev);
  void releaseHeld();
  void visibility(bool hidden);
  void suspendOrResume();  // after the page was hidden, shown, covered or uncovered
  Letterbox letterbox() const;
  double pixelsPerCss() const;

  friend struct WebHostEvents;
  Engine& engine_;
  Canvas& drawing_;
  const char* canvas_;
  WebHostCallbacks callbacks_;
  WebInput input_;
  bool running_ = false, suspended_ = false;
  bool hidden_ = false, covered_ = false;
  bool handShown_ = false;  // the pointer is over a control
  int outW_ = 0, outH_ = 0;
  double lastFrameMs_ = -1;
  bool drawnOnce_ = false, sizeChanged_ = true;
  std::uint64_t drawnAlert_ = 0;  // the alert layer's revision last drawn
  int drawnImages_ = 0;           // the page's images revision last drawn
  int stillFrames_ = 0;
  std::uint64_t drawn_ = 0;
  long timer_ = 0;
  double timerDue_ = -1;
  std::deque<Input> held_;
};

}  // namespace lm
