// The pieces every screen shares: the back arrow, the coin counter, and button sounds.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/context.h"
#include "game/ui/animate.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/input/controls.h"

namespace lm {

// Sound helpers: click accepts and goes forward, clack declines, goes back or continues.
std::function<void()> clickSound(GameContext& ctx);
std::function<void()> clackSound(GameContext& ctx);

// "images/backarrow.png" (51 x 24), id "back", 40 units from the left and 22 from the top; press
// scale 0.9 and the clack sound, then the action. When enabled is given, the arrow acts only
// while it is true, also on a touch that began before it turned false.
std::shared_ptr<ImageObject> newBackArrow(GameContext& ctx, Group& parent, std::function<void()> action,
                                          std::function<bool()> enabled = {});

// The coin balance in CubanoWhite20, right-aligned with its right end 60 units from the right edge
// and its centre line 22 from the top, and the coin image centred 40 units from the right edge.
// It follows every change of the balance for as long as it lives.
class CoinCounter {
 public:
  CoinCounter(GameContext& ctx, Group& parent, int coins, double coinY = 22, double charSpacing = 3);
  CoinCounter(const CoinCounter&) = delete;
  CoinCounter& operator=(const CoinCounter&) = delete;
  void set(int coins);  // rewrites the text
  // Answers a tap on something the balance cannot pay for: "NOT ENOUGH COINS" beside the counter
  // for a moment (a second tap starts the moment again), and the coin swells twice unless less
  // motion is asked for. No alert: the player keeps playing.
  void tellShort();
  // Moves the counter (and its note) into another group of the same screen, on top of what it
  // holds: over a solved puzzle's backdrop, so the prize is seen arriving.
  void raiseInto(Group& parent);
  void release();       // bitmap texts need an explicit release
  TextObject* text() const { return text_.get(); }
  TextObject* shortNote() const { return note_.get(); }  // null until first told

  static constexpr const char* shortNoteText = "NOT ENOUGH|COINS";
  static constexpr double shortNoteMs = 2000, shortNoteFadeMs = 300;

 private:
  GameContext& ctx_;
  std::weak_ptr<Group> parent_;
  std::shared_ptr<TextObject> text_, note_;
  std::shared_ptr<ImageObject> coin_;
  Animation noteFade_, coinPulse_;
  std::shared_ptr<void> watch_;  // the balance watch, dropped with the counter
};

}  // namespace lm
