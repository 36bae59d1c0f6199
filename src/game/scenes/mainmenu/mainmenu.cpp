// The main menu: Play, Help, Options, the bottom row, Free Coins, the news check and the welcome.
#include "game/scenes/mainmenu/mainmenu.h"

#include "game/services/dwads.h"
#include "game/services/dwenterprise.h"
#include "game/services/dwnews.h"
#include "game/services/save_notice.h"
#include "game/services/settings.h"
#include "game/ui/animate.h"
#include "game/ui/labels.h"
#include "game/ui/widgets.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/input/focus.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"
#include "platform/services/leaderboard.h"

namespace lm {

// The menu is laid out once in create, from the store target, the saved settings and the state of
// the ads. bottomRow decides which bottom controls exist and where, and create skips those with a
// negative position. Buttons either change scene directly or, through addButton, call a member
// function of this scene. The sound button is really two stacked images whose alpha follows the
// setting. create also schedules the news check and, for a new player, raises the welcome that
// leads to the help screen.
MainMenuScene::BottomRow MainMenuScene::bottomRow(const StoreTarget& store, double w) {
  // Three controls: on content 320 wide they stand at 50, 160 and 270. This case comes first, so
  // store.moreGames plays no part in it.
  if (store.leaderboard) return {50, w / 2, w - 50};
  // The sound control is alone here and takes the middle.
  if (store.moreGames == StoreTarget::MoreGames::None) return {w / 2, -1, -1};
  return {0.3 * w, 0.7 * w, -1};
}

// Adds an image to the view and ties its press to a member function. The control keeps this
// scene's pointer, so the scene has to outlive it. Nothing is returned: callers that need the
// image take the view's last child straight afterwards.
void MainMenuScene::addButton(Group& view, const char* id, const char* image, double w, double h, double x,
                              double y, void (MainMenuScene::*action)()) {
  auto img = newImage(&view, image, w, h, x, y);
  img->id = id;
  PressOptions po;
  po.pressScale = 0.95;
  po.sound = clickSound(ctx_);
  po.action = [this, action] { (this->*action)(); };
  makePressControl(ctx_.engine, img, std::move(po));
}

void MainMenuScene::create(Group& view) {
  Engine& engine = ctx_.engine;
  Settings& s = ctx_.settings;
  const double w = engine.contentWidth, h = engine.contentHeight;
  const StoreTarget& store = ctx_.store;

  // The shared background lies beneath every scene; the menu adds the title and its controls.
  labels::describeHeading(*newImage(&view, "images/main_lm.png", 287, 140, w / 2, 0.23 * h), "Lexi Maestro");

  struct Goto { const char* id; const char* name; const char* image; double y; };
  const Goto column[] = {{"play", "Play", "images/main_play.png", 0.46 * h},
                         {"help", "Help", "images/main_help.png", 0.57 * h},
                         {"options", "Options", "images/main_options.png", 0.68 * h}};
  for (const Goto& g : column) {
    auto img = newImage(&view, g.image, 142, 39, w / 2, g.y);
    img->id = g.id;
    labels::describe(*img, g.name);
    std::string scene = std::string(g.id) == "play" ? "levelmenu" : g.id;
    PressOptions po;
    po.pressScale = 0.95;
    po.sound = clickSound(ctx_);
    po.action = [&engine, scene] { engine.scenes.gotoScene(scene); };
    makePressControl(engine, img, std::move(po));
    // Enter plays, before any Tab: the hub's first choice is the one most players make.
    if (scene == "levelmenu") engine.focus.setDefault(img);
  }

  newImage(&view, "images/divider.png", 284, 1, w / 2, h - 70);

  const BottomRow row = bottomRow(store, w);
  const double rowY = h - 35;
  // Both toggle images stand at one spot; only the one matching the setting is seen and touched.
  addButton(view, "sound", "images/main_soundon.png", 58, 58, row.sound, rowY, &MainMenuScene::toggleSound);
  soundOn_ = std::static_pointer_cast<ImageObject>(view.children().back());
  labels::describeSwitch(*view.children().back(), "Sound", true);
  addButton(view, "sound", "images/main_soundoff.png", 58, 58, row.sound, rowY, &MainMenuScene::toggleSound);
  soundOff_ = std::static_pointer_cast<ImageObject>(view.children().back());
  labels::describeSwitch(*view.children().back(), "Sound", false);
  showSoundImage(s.getSound());

  if (row.moreGames >= 0) {
    addButton(view, "moregames", "images/main_moregames.png", 75, 58, row.moreGames, rowY, &MainMenuScene::moreGames);
    labels::describe(*view.children().back(), "More Games");
  }
  if (row.leaderboards >= 0) {
    auto img = newImage(&view, "images/main_gamecenter.png", 58, 58, row.leaderboards, rowY);
    img->id = "gamecenter";
    labels::describe(*img, "Leaderboards");
    PressOptions po;
    po.pressScale = 0.95;
    po.sound = clickSound(ctx_);
    po.action = [this] {
      if (ctx_.store.leaderboard) ctx_.platform.leaderboard.show();
    };
    makePressControl(engine, img, std::move(po));
  }

  DwAds& ads = ctx_.dwads;
  if (ads.canShowVungle() && ads.isVungleAdAvailable() && s.getNumWins() > 0) {
    addButton(view, "freecoins", "images/main_freecoins.png", 125, 125, w - 30, -60, &MainMenuScene::freeCoins);
    auto badge = view.children().back();
    labels::describe(*badge, "Free Coins");
    if (engine.reducedMotion) {
      // Less motion: it fades in where it would have come to rest.
      badge->y = 24;
      badge->alpha = 0;
      fade(engine, badge, false, freeCoinsSlideMs);
    } else {
      TweenTo to;
      to.y = 24;
      engine.tween(badge, to, freeCoinsSlideMs);
    }
  }

  // Before the welcome: a saved game that had to be set aside, or progress that cannot be saved,
  // is what the player must hear of first.
  showSaveNoticeOnce(engine.alerts, s.data());

  // Not cancelled when the menu is left: the check runs whichever screen is showing by then.
  DwNews& news = ctx_.dwnews;
  engine.after(newsDelayMs, [&news] { news.run(); });

  if (s.getNumOpens() <= 1 && !s.didShowTutorial()) {
    engine.alerts.show("Welcome!", "Please check out the instructions before you start playing.", {"Continue"},
                       onButton([this, &s, &engine](int) {
                         clickSound(ctx_)();
                         s.showedTutorial();
                         engine.scenes.gotoScene("help");
                       }));
  }
}

void MainMenuScene::toggleSound() {
  Settings& s = ctx_.settings;
  // The new state is worked out once and used for both the setting and the image, which keeps the
  // two in step.
  const bool turnOn = !s.getSound();
  s.setSound(turnOn);
  showSoundImage(turnOn);
}

void MainMenuScene::showSoundImage(bool on) {
  // The images are only weakly held, so a call after the view has dropped them does nothing.
  if (auto img = soundOn_.lock()) img->alpha = on ? 1 : 0;
  if (auto img = soundOff_.lock()) img->alpha = on ? 0 : 1;
}

void MainMenuScene::moreGames() {
  // Only the placeholder target gets this message; any other value goes to the service.
  if (ctx_.store.moreGames == StoreTarget::MoreGames::Placeholder) {
    ctx_.engine.alerts.show("More Games", "On the device More Games would pop up here.", {"Ok"});
  } else {
    ctx_.dwenterprise.chartboostMoreGames();
  }
}

void MainMenuScene::freeCoins() {
  Engine& engine = ctx_.engine;
  DwAds& ads = ctx_.dwads;
  // Checked on every tap, since the answer can change while the menu stays open.
  if (!ads.canPlayVungleToday()) {
    engine.alerts.show("Sorry!", "You have exceeded the maximum videos you can watch in a day. Please try again tomorrow!",
                       {"Ok"});
    return;
  }
  engine.alerts.show("Free Coins!", "Do you want watch a short video and get 50 free coins?",
                     {"No Thanks", "Watch Video"}, onButton([this, &ads](int index) {
                       // The refusal is the first button here, so index 1 declines and 2 plays the
                       // video, unlike the level menu's dialogs, where 1 is the button that acts.
                       if (index == 1) {
                         clackSound(ctx_)();
                       } else if (index == 2) {
                         clickSound(ctx_)();
                         ads.playVungle();
                       }
                     }));
}

}  // namespace lm
