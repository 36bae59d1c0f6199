// The options screen: three link buttons under the back arrow, and a credits block.
#include "game/scenes/options/options.h"

#include <cctype>

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/ui/widgets.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/services/system.h"

namespace lm {

// Builds the options screen and opens what its buttons point to. A press runs the member function
// handed to addButton, which reads its address from the settings and passes it to the system
// services. Every text goes through addText into texts_, so that exit can release them all, and
// create starts the list afresh.
std::shared_ptr<TextObject> OptionsScene::addText(Group& parent, const char* charsetName, TextOptions t) {
  auto text = newText(ctx_.engine.charsets, &parent, charsetName, std::move(t));
  if (text) texts_.push_back(text);
  return text;
}

void OptionsScene::addButton(Group& view, const char* id, const char* label, double y,
                             void (OptionsScene::*action)()) {
  auto button = newGroup(&view);
  button->x = ctx_.engine.contentWidth / 2;
  button->y = y;
  button->id = id;
  // Named as a word is written, not in the button's capitals (a screen reader may spell those).
  std::string name = label;
  // Starts at index 1 to keep the first capital: "NEWSLETTER" is described as "Newsletter". The
  // cast to unsigned char matters because tolower is undefined for negative char values.
  for (std::size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  labels::describe(*button, name);
  newImage(button.get(), "images/options_buttonbg.png", 190, 56);
  TextOptions t;
  t.text = label;
  t.x = -3;
  t.charSpacing = 1;
  t.align = HAlign::Centre;
  addText(*button, charset::CubanoWhiteMid, t);
  PressOptions po;
  po.pressScale = 0.95;
  po.sound = clickSound(ctx_);
  // The closure keeps a bare this, so the scene object has to outlive the button's control.
  po.action = [this, action] { (this->*action)(); };
  makePressControl(ctx_.engine, button, std::move(po));
}

void OptionsScene::create(Group& view) {
  Engine& engine = ctx_.engine;
  const double w = engine.contentWidth, h = engine.contentHeight;
  texts_.clear();

  labels::describeHeading(view, "Options");
  // Capturing the local reference by reference is sound here: it binds to the engine itself, which
  // outlives create.
  newBackArrow(ctx_, view, [&engine] { engine.scenes.gotoScene("mainmenu"); });
  addButton(view, "newsletter", "NEWSLETTER", 0.25 * h, &OptionsScene::newsletter);
  addButton(view, "like", "LIKE", 0.375 * h, &OptionsScene::like);
  addButton(view, "follow", "FOLLOW", 0.5 * h, &OptionsScene::follow);

  TextOptions line;
  line.x = w / 2;
  line.charSpacing = 3;
  line.align = HAlign::Centre;
  struct Credit { const char* text; double y; const char* charset; };
  const Credit credits[] = {{creditsCaption, 0.65 * h, charset::CubanoWhiteSmall},
                            {developerName, 0.65 * h + 25, charset::CubanoWhite60},
                            {creditsNotice, 0.825 * h, charset::CubanoWhiteSmall}};
  // One TextOptions serves all three lines. addText takes it by value, so moving from it there
  // leaves this copy whole for the next round.
  for (const Credit& c : credits) {
    line.text = c.text;
    line.y = c.y;
    if (auto text = addText(view, c.charset, line)) labels::describe(*text);
  }
}

void OptionsScene::newsletter() {
  // nook and none have no sign-up form.
  std::string form = ctx_.setting("signupForm");
  if (!form.empty()) ctx_.platform.system.openUrl(form);
}

void OptionsScene::like() {
  std::string web = ctx_.setting("facebookPageUrl");
  if (!ctx_.store.appLinks) {
    ctx_.platform.system.openUrl(web);
    return;
  }
  // The page id serves the app link alone; the web address goes along as the fallback.
  openAppOrWeb("fb://profile/" + ctx_.setting("facebookPageId"), web);
}

void OptionsScene::follow() {
  std::string web = ctx_.setting("twitterProfileUrl");
  if (!ctx_.store.appLinks) {
    ctx_.platform.system.openUrl(web);
    return;
  }
  openAppOrWeb("twitter://user?screen_name=" + ctx_.setting("twitterHandle"), web);
}

void OptionsScene::openAppOrWeb(const std::string& appLink, const std::string& webAddress) {
  // The answer may come once this screen has gone: it holds on to the system only.
  SystemServices& system = ctx_.platform.system;
  // The address is captured by copy, because the parameter is a reference that may be gone when
  // the answer comes.
  system.openAppLink(appLink, [&system, webAddress](bool opened) {
    if (!opened) system.openUrl(webAddress);
  });
}

void OptionsScene::exit(Group& view) {
  (void)view;
  // Release comes before clear, so that another holder of a text can see it is finished. No null
  // check is needed, since addText stores only texts that were made.
  for (auto& t : texts_) t->release();
  texts_.clear();
}

}  // namespace lm
