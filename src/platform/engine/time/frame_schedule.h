// When a window's real-time loop steps the engine's frame and when it draws. A still screen asks
// for neither, so the loop can sleep until the next timer is due or an event arrives; anything
// that moves (a tween, stars, a coasting list) keeps frames coming at the frame rate while it runs.
#pragma once
#include <cstdint>

namespace lm {

class Engine;

class FrameSchedule {
 public:
  FrameSchedule(Engine& engine, int framesPerSecond) : engine_(engine), frameMs_(1000.0 / framesPerSecond) {}
  double frameMs() const { return frameMs_; }
  // The picture is presented at most once in ms (the display's refresh interval), however often
  // input changes it: a drag's motion events, hundreds a second, are drawn together. 0, the
  // default, leaves the pace to the present itself (vsync).
  void setDrawIntervalMs(double ms) { drawIntervalMs_ = ms; }

  // Something happened from outside (input, a posted answer, a timer ran): the next frame is
  // stepped, so whatever it set going gets its first frame and can say whether it wants more.
  void woke() { woken_ = true; }
  // The picture in the window is gone or the wrong size (exposed, resized, shown again).
  void exposed() { exposed_ = true; }
  // A minimised or hidden window (or a suspended game) steps no frames and draws nothing.
  void setShown(bool shown);
  bool shown() const { return shown_; }

  // Whether a frame is to be stepped at nowMs (never faster than the frame rate).
  bool frameDue(double nowMs) const;
  // The frame is being stepped at nowMs: its length in ms. After a rest the first frame is one
  // frame long, so a tween started by a tap does not jump by the time the screen stood still.
  double startFrame(double nowMs);
  // Whether the window's picture is to be drawn now: it is out of date (the display tree or the
  // alert layer changed, or the window lost its picture) and a draw interval has passed since the
  // last one.
  bool drawDue() const;
  // The picture was drawn and presented: clears the tree's marks.
  void drawn();
  // How long the loop may sleep from nowMs before it has work: 0 for none, the time to the next
  // frame while something moves, else the time to the next timer, or a negative number when only
  // an event can bring work.
  double sleepMs(double nowMs) const;

 private:
  bool moving() const;
  bool outOfDate() const;
  double nextDrawMs() const;  // engine clock ms from which the next draw may be
  Engine& engine_;
  const double frameMs_;
  double drawIntervalMs_ = 0;
  double lastDrawnMs_ = -1;
  bool woken_ = true, exposed_ = true, shown_ = true;
  bool lastFrameMoving_ = false;
  double lastFrameMs_ = -1;  // when the last frame was stepped
  double nextFrameMs_ = 0;   // when the next one is due, on the frame rate's grid
  std::uint64_t drawnAlert_ = 0;
};

}  // namespace lm
