// The main menu: for now the title over the shared background.
#include "code/mainmenu.h"

namespace lm {

void MainMenuScene::create(Group& view) {
  const double w = ctx_.engine.contentWidth, h = ctx_.engine.contentHeight;
  newImage(&view, "images/main_lm.png", 287, 140, w / 2, 0.23 * h);
}

}  // namespace lm
