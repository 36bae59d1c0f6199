// The options screen: newsletter, Facebook and Twitter links, and the credits.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/context.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/scene/scenes.h"

namespace lm {

class OptionsScene : public Scene {
 public:
  static constexpr const char* creditsCaption = "A GAME BY";
  static constexpr const char* developerName = "Dapplewick";
  static constexpr const char* creditsNotice = "DejaVu Fonts License|Words: WordNet 3.0, SCOWL";

  explicit OptionsScene(GameContext& ctx) : ctx_(ctx) {}
  void create(Group& view) override;
  void exit(Group& view) override;

 private:
  void addButton(Group& view, const char* id, const char* label, double y, void (OptionsScene::*action)());
  std::shared_ptr<TextObject> addText(Group& parent, const char* charsetName, TextOptions t);
  void newsletter();
  void like();
  void follow();
  // Tries the app link once; a refusal leads to one attempt at the web address.
  void openAppOrWeb(const std::string& appLink, const std::string& webAddress);

  GameContext& ctx_;
  std::vector<std::shared_ptr<TextObject>> texts_;
};

}  // namespace lm
