// The help screen: two pages of instructions, turned by touching anywhere (or Enter or Space).
#pragma once
#include <memory>
#include <vector>

#include "game/context.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/input/touch.h"

namespace lm {

class HelpScene : public Scene {
 public:
  static constexpr const char* bodyText =
      "Hello Maestro!||Spell your answer based on the clue given. The clue can be a definition or definitions "
      "related to the correct answer.||Have fun!";

  static constexpr double footerClearance = 40;  // from the bottom edge: the footer and a margin

  explicit HelpScene(GameContext& ctx) : ctx_(ctx) {}
  void create(Group& view) override;
  void exit(Group& view) override;

 private:
  void fillFirstPage(Group& page);
  void fillSecondPage(Group& page);
  std::shared_ptr<TextObject> addText(Group& parent, const char* charsetName, TextOptions t);
  void onRelease();

  GameContext& ctx_;
  int page_ = 1;
  std::weak_ptr<Group> first_, second_;
  std::vector<std::shared_ptr<TextObject>> texts_;
  TouchDispatcher::ListenerId listener_ = 0;
  KeyDispatcher::ListenerId keyListener_ = 0;
};

}  // namespace lm
