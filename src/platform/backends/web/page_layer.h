// The page's accessible layer, the game's side: the screen's description handed to the page
// (js/library_page_layer.js mirrors it into elements over the canvas) whenever it changes, what
// the game says aloud for the page's live region, and the page's activations and focus changes
// carried out as the keyboard would.
#pragma once
#include <string>

namespace lm {

class Engine;

class PageLayer {
 public:
  explicit PageLayer(Engine& engine) : engine_(engine) {}
  // After a frame's update, before drawing, with whether anything shown may have changed (the
  // tree, the alert layer). The description is made again only then, and handed on only when it
  // differs from the one the page holds; while things move (a tween, the stars of a win) every
  // frame changes the picture, and it is made at most every movingGapMs. What was said since goes
  // to the live region at once.
  void refresh(bool changed);
  static constexpr double movingGapMs = 100;
  // From the page's elements: act on the item of key, or follow the focus put on it.
  void act(const std::string& key);
  void focus(const std::string& key);

 private:
  Engine& engine_;
  std::string shown_;  // the description the page has, as JSON
  bool stale_ = true;   // something changed since it was made
  double madeAtMs_ = 0;
};

}  // namespace lm
