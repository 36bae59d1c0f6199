// The main menu: the hub every other screen returns to.
#pragma once
#include <memory>

#include "game/context.h"
#include "platform/engine/scene/display.h"
#include "platform/engine/scene/scenes.h"

namespace lm {

class MainMenuScene : public Scene {
 public:
  static constexpr double newsDelayMs = 1500;
  static constexpr double freeCoinsSlideMs = 250;

  explicit MainMenuScene(GameContext& ctx) : ctx_(ctx) {}
  void create(Group& view) override;

  // Where the bottom row's controls stand across the screen for a store target; a negative value
  // marks a control the store does not have.
  struct BottomRow { double sound, moreGames, leaderboards; };
  static BottomRow bottomRow(const StoreTarget& store, double contentWidth);

 private:
  void toggleSound();
  void showSoundImage(bool on);
  void moreGames();
  void freeCoins();
  void addButton(Group& view, const char* id, const char* image, double w, double h, double x, double y,
                 void (MainMenuScene::*action)());

  GameContext& ctx_;
  std::weak_ptr<ImageObject> soundOn_, soundOff_;  // the view owns them
};

}  // namespace lm
