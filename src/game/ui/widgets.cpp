// Back arrow, coin counter and the two button sounds.
#include "game/ui/widgets.h"

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/services/settings.h"
#include "game/services/dwsound.h"
#include "platform/engine/engine.h"

namespace lm {

// Builds the header pieces that screens share and ties them to the game's sounds and settings. The
// sound helpers return closures that a press control can run later. The counter subscribes to the
// coin balance when it is built, so set runs on each change, while tellShort creates its note on
// first use and reuses it afterwards. Release the counter's texts when the screen is done with
// them.
std::function<void()> clickSound(GameContext& ctx) {
  return [&ctx] { ctx.dwsound.playSound(ctx.sounds.click); };
}

std::function<void()> clackSound(GameContext& ctx) {
  // The closure holds the context by reference, so the context must outlive every control given
  // this sound.
  return [&ctx] { ctx.dwsound.playSound(ctx.sounds.clack); };
}

std::shared_ptr<ImageObject> newBackArrow(GameContext& ctx, Group& parent, std::function<void()> action,
                                          std::function<bool()> enabled) {
  auto arrow = newImage(&parent, "images/backarrow.png", 51, 24, 40, 22);
  arrow->id = "back";
  labels::describe(*arrow, "Back");
  PressOptions opts;
  opts.pressScale = 0.9;
  opts.sound = clackSound(ctx);
  opts.action = std::move(action);
  opts.enabled = std::move(enabled);
  makePressControl(ctx.engine, arrow, std::move(opts));
  return arrow;
}

CoinCounter::CoinCounter(GameContext& ctx, Group& parent, int coins, double coinY, double charSpacing)
    : ctx_(ctx) {
  // Held weakly, so the counter does not keep its group alive; tellShort does nothing once the
  // group is gone.
  parent_ = std::dynamic_pointer_cast<Group>(parent.weak_from_this().lock());
  const double w = ctx.engine.contentWidth;
  TextOptions t;
  t.text = std::to_string(coins);
  t.x = w - 60;
  t.y = 22;
  t.charSpacing = charSpacing;
  t.originX = HAlign::Right;
  t.originY = VAlign::Centre;
  t.align = HAlign::Right;
  text_ = newText(ctx.engine.charsets, &parent, charset::CubanoWhite20, t);
  if (text_) {
    text_->id = "coins";
    labels::describe(*text_, labels::coins(coins));
  }
  coin_ = newImage(&parent, "images/coin.png", 25, 25, w - 40, coinY);
  // The callback captures this, which is why the counter cannot be copied. watch_ is the last
  // member declared and so the first destroyed, ending the watch before the texts go.
  watch_ = ctx.settings.watchCoins([this](int balance) { set(balance); });
}

void CoinCounter::set(int coins) {
  // The balance may still change after release, while the watch is alive; a released text must not
  // be rewritten.
  if (!text_ || text_->released()) return;
  text_->setText(std::to_string(coins));
  labels::describe(*text_, labels::coins(coins));
}

void CoinCounter::tellShort() {
  Engine& engine = ctx_.engine;
  auto parent = parent_.lock();
  if (!parent || !text_ || text_->released()) return;
  if (!note_) {
    // Right-aligned to the left of the balance, on the counter's centre line: two short lines fit
    // the header band between the back arrow and the counter at every balance the note is for.
    TextOptions t;
    t.text = shortNoteText;
    t.x = text_->x - text_->blockWidth() - 8;
    t.y = 22;
    t.originX = HAlign::Right;
    t.originY = VAlign::Centre;
    t.align = HAlign::Right;
    note_ = newText(engine.charsets, parent.get(), charset::CubanoWhiteSmall, t);
    if (!note_) return;
  }
  // A fade left from an earlier tap would go on pulling the opacity to 0 under the new one.
  stopAnimation(engine, noteFade_);
  note_->moveTo(text_->x - text_->blockWidth() - 8, 22);  // the balance may have changed
  note_->alpha = 1;
  // Fully shown for 2000 ms, then faded over 300 ms, so the note is gone 2300 ms after the last
  // tap.
  noteFade_ = fade(engine, note_, true, shortNoteFadeMs, shortNoteMs);
  if (coin_) {
    stopAnimation(engine, coinPulse_);
    // The rest scale is given as 1, not read from the coin, which may be stopped in mid-swell.
    coinPulse_ = pulse(engine, coin_, 1);
  }
}

void CoinCounter::raiseInto(Group& parent) {
  for (const std::shared_ptr<DisplayObject>& part :
       {std::static_pointer_cast<DisplayObject>(text_), std::static_pointer_cast<DisplayObject>(coin_),
        std::static_pointer_cast<DisplayObject>(note_)})
    if (part) parent.insert(part);
  // A note first created after the move must land in the new group, so the parent is updated too.
  parent_ = std::dynamic_pointer_cast<Group>(parent.weak_from_this().lock());
}

void CoinCounter::release() {
  if (text_) text_->release();
  if (note_) note_->release();
}

}  // namespace lm
