// The local reward-video network: events from the automation commands, or a 3 s placeholder.
#include "platform/services/local/local_reward_video.h"

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/time/event_queue.h"
#include "platform/event_sink.h"

namespace lm {

LocalRewardVideo::LocalRewardVideo(Engine& engine, EventSink& sink, bool windowRun, bool scripted)
    : engine_(engine), sink_(sink), placeholder_(windowRun && !scripted), ready_(windowRun) {}

LocalRewardVideo::~LocalRewardVideo() {
  if (overlay_) overlay_->removeSelf();
}

void LocalRewardVideo::start(const std::string&, std::function<void(const VideoEvent&)> listener) {
  listener_ = std::move(listener);
  sink_.emit({"video", {{"action", "init"}}});
}

void LocalRewardVideo::deliver(const VideoEvent& ev) {
  std::weak_ptr<int> alive = alive_;
  engine_.queue.post([this, alive, ev] {
    if (alive.lock() && listener_) listener_(ev);
  });
}

void LocalRewardVideo::show() {
  sink_.emit({"video", {{"action", "show"}}});
  if (!placeholder_ || overlay_) return;  // one video at a time

  // On the stage after the scene layer: over every scene; the engine draws alerts above the stage.
  const double w = engine_.contentWidth, h = engine_.contentHeight;
  overlay_ = newGroup(engine_.stage.get());
  auto shade = newRect(overlay_.get(), w / 2, h / 2, w, h, Color{12, 12, 16, 255});
  shade->onTouch = [](const TouchEvent&) { return true; };  // the game beneath is not playable meanwhile
  const double barWidth = w * 0.6, barHeight = 8;
  newRect(overlay_.get(), w / 2, h / 2, barWidth, barHeight, Color{70, 70, 80, 255});
  auto bar = newRect(overlay_.get(), (w - barWidth) / 2, h / 2, barWidth, barHeight, Color{240, 190, 60, 255});
  bar->anchorX = 0;
  bar->xScale = 0;

  std::weak_ptr<int> alive = alive_;
  TweenTo full;
  full.xScale = 1.0;
  engine_.tween(bar, full, placeholderMs, 0, Easing::Linear, [this, alive] {
    if (alive.lock()) finishPlaceholder();
  });
}

void LocalRewardVideo::finishPlaceholder() {
  if (!overlay_) return;
  overlay_->removeSelf();
  overlay_.reset();
  deliver({VideoEvent::Type::Start, false});
  deliver({VideoEvent::Type::End, false});
}

}  // namespace lm
