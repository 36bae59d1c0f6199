// Native alerts, drawn by the engine as a modal dialog over the game. Alerts queue: the first one
// shown stays up until it is answered, then the next appears. The answer reaches the handler
// later, as an event on the event queue.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/geometry.h"

namespace lm {

class EventQueue;
class EventSink;

struct AlertAnswer {
  bool buttonPressed = false;  // false: the alert ended another way (dismissed)
  int index = 0;               // 1-based button index when a button was pressed
};
using AlertHandler = std::function<void(const AlertAnswer&)>;

struct AlertInfo {
  std::uint64_t id = 0;
  std::string title, message;
  std::vector<std::string> buttons;
  int defaultButton = 1;  // the one Enter presses until the highlight is moved (1-based)
};

// Where the dialog's parts sit, in content units; the renderer draws it and taps are judged on it.
struct AlertLayout {
  Rect box;
  std::vector<Rect> buttons;
  double titleY = 0, messageTop = 0;
  std::vector<std::string> messageLines;
  // Text sizes (content units) the layout was measured with; the renderer draws at these.
  // titleY is the title's centre line, messageTop the top of the first message line, and each
  // message line is lineHeight tall.
  double titleSize = 17, messageSize = 13, buttonSize = 17, lineHeight = 16;
};

class Alerts {
 public:
  Alerts(EventQueue& queue, EventSink& sink) : queue_(queue), sink_(sink) {}
  // Emits the "alert" event when the alert comes on screen. defaultButton (1-based) is the one
  // Enter presses: a caller gives the harmless one where another spends or throws away.
  std::uint64_t show(std::string title, std::string message, std::vector<std::string> buttons,
                     AlertHandler handler = {}, int defaultButton = 1);
  const AlertInfo* current() const;  // the alert on screen, or nullptr
  bool active() const { return !queue_items_.empty(); }
  // Ends the alert on screen; its handler runs from the event queue. False when no alert is up
  // or the index is out of range.
  bool press(int buttonIndex);
  bool dismiss();
  // Which button (1-based) is at p, or 0; uses the layout below.
  int buttonAt(Point p) const;
  const AlertLayout& layout() const { return layout_; }
  // Keyboard answers: the highlighted button (1-based; the default one when an alert comes up), moved by
  // the arrow and tab keys; keyboardUsed says whether to draw the highlight at all.
  int focusedButton() const { return focused_; }
  // Moves the highlight onto button n (1-based) and shows it, as the arrow keys do (a screen
  // reader's focus landing on that button). False when no alert is up or n is out of range.
  bool highlight(int n);
  bool keyboardUsed() const { return keyboardUsed_; }
  // Moves on whenever what the alert layer shows changes (one comes up or goes, the highlight
  // moves), so a window knows to draw again.
  std::uint64_t revision() const { return revision_; }
  // Answers the alert on screen from a key press: 1..4 press that button, left/up and right/down/
  // tab move the highlight, enter and space press it, back (Escape) ends the alert without a
  // button. True when an alert was up (it takes every key while it is).
  bool key(const std::string& name);
  // Layout is recomputed when an alert comes up; the text measurer comes from the renderer
  // (width in content units of a line of the alert's font at the given size).
  std::function<double(const std::string& text, double size)> measure;
  double contentWidth = 320, contentHeight = 480;
  // The buttons are at least this tall (content units): a finger's size on a small screen. A
  // change lays out the alert on screen again.
  void setMinButtonHeight(double height);
  double minButtonHeight() const { return minButtonHeight_; }
  // When it answers true as an alert comes up, the highlight shows from the start (the player is
  // finding their way with the keyboard), not only once an arrow key has moved it.
  std::function<bool()> focusShownAtOnce;

 private:
  struct Item { AlertInfo info; AlertHandler handler; };
  void finish(AlertAnswer answer);
  void present();
  void layOut();  // the layout of the alert on screen
  EventQueue& queue_;
  EventSink& sink_;
  std::deque<Item> queue_items_;
  AlertLayout layout_;
  int focused_ = 1;
  bool keyboardUsed_ = false;
  std::uint64_t next_ = 1;
  std::uint64_t revision_ = 0;
  double minButtonHeight_ = 0;
};

}  // namespace lm
