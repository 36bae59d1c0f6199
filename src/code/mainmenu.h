// The main menu: the hub every other screen returns to.
#pragma once
#include "code/context.h"
#include "platform/engine/scenes.h"

namespace lm {

class MainMenuScene : public Scene {
 public:
  explicit MainMenuScene(GameContext& ctx) : ctx_(ctx) {}
  void create(Group& view) override;

 private:
  GameContext& ctx_;
};

}  // namespace lm
