// The local reward-video network: events from the automation commands, or a 3 s placeholder that
// says what it is and how long it lasts.
#include "platform/services/local/local_reward_video.h"

#include "platform/engine/scene/display.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/time/event_queue.h"
#include "platform/event_sink.h"

namespace lm {

LocalRewardVideo::LocalRewardVideo(Engine& engine, EventSink& sink, bool windowRun, bool scripted,
                                   PlaceholderCharsets charsets)
    : engine_(engine), sink_(sink), placeholder_(windowRun && !scripted), ready_(windowRun),
      charsets_(std::move(charsets)) {}

LocalRewardVideo::~LocalRewardVideo() {
  for (auto& t : texts_) t->release();
  if (overlay_) overlay_->removeSelf();
}

std::string LocalRewardVideo::secondsLeft(int s) {
  return std::to_string(s) + (s == 1 ? " SECOND" : " SECONDS");
}

void LocalRewardVideo::label(double barTop, double barBottom) {
  const double w = engine_.contentWidth;
  auto add = [this](const std::string& charset, TextOptions t) -> std::shared_ptr<TextObject> {
    if (!engine_.charsets.find(charset)) return nullptr;
    auto text = newText(engine_.charsets, overlay_.get(), charset, std::move(t));
    if (text) {
      texts_.push_back(text);
      text->described.as = Described::As::Item;  // read as it is written, for whoever cannot see it
    }
    return text;
  };
  TextOptions body;
  body.text = placeholderBody;
  body.x = w / 2;
  body.y = barTop - 16;
  body.originY = VAlign::Top;  // moved up by its own height below, to end above the bar
  body.wrapWidth = w * 0.8;
  body.align = HAlign::Centre;
  body.lineSpacing = 4;
  double bodyTop = barTop - 16;
  if (auto text = add(charsets_.body, body)) {
    bodyTop = barTop - 16 - text->blockHeight();
    text->moveTo(w / 2, bodyTop);
  }
  TextOptions title;
  title.text = placeholderTitle;
  title.x = w / 2;
  title.y = bodyTop - 24;
  title.charSpacing = 2;
  add(charsets_.title, title);
  TextOptions left;
  left.text = secondsLeft(static_cast<int>(placeholderMs / 1000));
  left.x = w / 2;
  left.y = barBottom + 22;
  left.charSpacing = 1;
  countdown_ = add(charsets_.countdown, left);
  // The countdown follows the bar, a second at a time.
  std::weak_ptr<int> alive = alive_;
  std::weak_ptr<TextObject> shown = countdown_;
  for (int s = static_cast<int>(placeholderMs / 1000) - 1; s >= 1; --s) {
    engine_.after(placeholderMs - s * 1000.0, [alive, shown, s] {
      auto t = shown.lock();
      if (alive.lock() && t && !t->released()) t->setText(secondsLeft(s));
    });
  }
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
  shade->described.as = Described::As::Backdrop;            // nor read
  const double barWidth = w * 0.6, barHeight = 8;
  newRect(overlay_.get(), w / 2, h / 2, barWidth, barHeight, Color{70, 70, 80, 255});
  auto bar = newRect(overlay_.get(), (w - barWidth) / 2, h / 2, barWidth, barHeight, Color{240, 190, 60, 255});
  bar->anchorX = 0;
  bar->xScale = 0;
  label(h / 2 - barHeight / 2, h / 2 + barHeight / 2);

  std::weak_ptr<int> alive = alive_;
  TweenTo full;
  full.xScale = 1.0;
  engine_.tween(bar, full, placeholderMs, 0, Easing::Linear, [this, alive] {
    if (alive.lock()) finishPlaceholder();
  });
}

void LocalRewardVideo::finishPlaceholder() {
  if (!overlay_) return;
  for (auto& t : texts_) t->release();
  texts_.clear();
  countdown_.reset();
  overlay_->removeSelf();
  overlay_.reset();
  deliver({VideoEvent::Type::Start, false});
  deliver({VideoEvent::Type::End, false});
}

}  // namespace lm
