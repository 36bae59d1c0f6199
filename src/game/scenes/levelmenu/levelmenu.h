// The level menu: a scrolling list of every level, open or locked, the only way into play.
#pragma once
#include <memory>
#include <vector>

#include "game/context.h"
#include "game/scenes/levelmenu/level_rows.h"
#include "game/ui/widgets.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/input/scroll_view.h"

namespace lm {

class LevelMenuScene : public Scene {
 public:
  static constexpr double firstRowY = 100;
  static constexpr double rowPitch = 105;  // rows are 106 tall: neighbours overlap by one unit
  static constexpr int scrollTargetRow = 4;
  static constexpr double scrollTimeMs = 500;
  static constexpr double maskAspect = 1.5;
  static constexpr double headerBandBottom = 41;  // just below the divider at 40

  explicit LevelMenuScene(GameContext& ctx) : ctx_(ctx) {}
  void enter(Group& view) override;
  void exit(Group& view) override;

  // The list's clip for a content area: the mask image scaled by its rule, with the header band
  // left out so the back arrow and coin counter stay visible and touchable.
  static Mask listMask(double contentWidth, double contentHeight);

 private:
  void tapOpen(int level);
  void tapLocked(const LevelRow& row);

  GameContext& ctx_;
  std::unique_ptr<CoinCounter> coins_;
  std::shared_ptr<TextObject> closingLine_;
  std::shared_ptr<ScrollView> list_;
  std::vector<std::shared_ptr<LevelRow>> rows_;
  std::shared_ptr<void> coinWatch_;  // the locked rows' prices follow the balance
  int levelToUnlock_ = 0;  // the only thing kept across visits
};

}  // namespace lm
