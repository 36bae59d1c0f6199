// A vertical scroll view: a clipped window onto a content group that the finger drags, with
// momentum that decays by a friction factor per frame and extra room below the last item.
#pragma once
#include <memory>

#include "platform/engine/scene/display.h"
#include "platform/engine/input/touch.h"

namespace lm {

class Engine;

struct ScrollOptions {
  double left = 0, top = 0, width = 320, height = 480;  // the window, in the parent's units
  double friction = 0.93;      // velocity kept per 1/60 s after release
  double bottomPadding = 20;   // extra room below the content
};

class ScrollView : public Group {
 public:
  ScrollView(Engine& engine, ScrollOptions opts);
  static std::shared_ptr<ScrollView> create(Engine& engine, Group* parent, ScrollOptions opts);

  Group& content() { return *content_; }
  void insertContent(ObjectPtr child) { content_->insert(std::move(child)); }

  // Vertical offset of the content: 0 at the top, negative when scrolled down.
  double scrollY() const;
  void setScrollY(double y);  // clamped to the scrollable range
  void scrollTo(double y, double timeMs);  // over a time, linear-out easing
  // A row that decides the touch is a drag hands it over: the view takes the focus for it and
  // treats ev as the start of its own drag.
  void takeFocus(const TouchEvent& ev);
  // The mouse wheel or a touchpad's scroll: dy content units (positive shows what lies above),
  // eased over a few frames; steps that come while one is under way add up.
  void wheel(double dy);
  double minScrollY() const;  // most negative offset allowed (0 when the content fits)
  double velocity() const { return velocity_; }  // units per ms
  void update(double dtMs);   // momentum; run by the engine every frame

 private:
  bool handleTouch(const TouchEvent& ev);
  Engine& engine_;
  ScrollOptions opts_;
  std::shared_ptr<Group> content_;
  double velocity_ = 0;
  bool dragging_ = false;
  double dragStartY_ = 0, contentStartY_ = 0, lastY_ = 0, lastMs_ = 0;
  std::uint64_t tween_ = 0;
  double wheelTarget_ = 0;  // where the wheel's eased scroll is heading, while its tween runs
  std::uint64_t wheelTween_ = 0;
};

}  // namespace lm
