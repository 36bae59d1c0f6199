// The level menu: builds the rows from the saved progress on every enter, and acts on row taps.
#include "game/scenes/levelmenu/levelmenu.h"

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"

namespace lm {

// Every enter rebuilds the list from the settings: one row per level, open or locked, each with a
// press control that leads to tapOpen or tapLocked. An open level goes on to play, or to a reset
// question if it is finished; a locked one offers to be bought with coins. Resetting or buying
// changes the settings and then reloads the scene, which is how the rows come to show the new
// state. The mask computed here keeps the scrolling rows out of the header, and exit releases the
// texts and drops the rows.
Mask LevelMenuScene::listMask(double w, double h) {
  constexpr double imageW = 320, imageH = 480;
  double r = h / w, xs = 1, ys = 1;
  if (r > maskAspect)
    ys = r / maskAspect;
  else
    xs = r / maskAspect;
  // The image is drawn for the whole content area, its top band dark over the header; the clip is
  // its scaled rectangle with the header band cut off.
  double top = h / 2 - imageH * ys / 2;
  double bottom = h / 2 + imageH * ys / 2;
  if (top < headerBandBottom) top = headerBandBottom;
  Mask m;
  m.image = "images/level_scrollmask.png";
  m.width = imageW;
  // The height is stated before scaling, so the visible span is divided by ys and yScale brings it
  // back. At 320 by 568, ys is 1.775 / 1.5 = 1.183, the span runs from 41 to 568, and the height
  // is 527 / 1.183, about 445.
  m.height = (bottom - top) / ys;
  m.xScale = xs;
  m.yScale = ys;
  m.x = w / 2;
  m.y = (top + bottom) / 2;
  return m;
}

void LevelMenuScene::enter(Group& view) {
  Engine& engine = ctx_.engine;
  Settings& s = ctx_.settings;
  const double w = engine.contentWidth, h = engine.contentHeight;

  // The header band.
  newBackArrow(ctx_, view, [&engine] { engine.scenes.gotoScene("mainmenu"); });
  coins_ = std::make_unique<CoinCounter>(ctx_, view, s.coins);
  labels::describeHeading(*newImage(&view, "images/divider.png", 284, 1, w / 2, 40), "Levels");

  // The list lies above the header band, clipped below it.
  ScrollOptions so;
  so.left = 0;
  so.top = 0;
  so.width = w;
  so.height = h;
  so.friction = 0.93;
  so.bottomPadding = 20;
  list_ = ScrollView::create(engine, &view, so);
  list_->mask = listMask(w, h);

  int highestOpen = 1;
  rows_.clear();
  for (int n = 1; n <= s.totalLevels; ++n) {
    const int needed = (n - 1) * Settings::unlockStep;
    const bool open = n == 1 || s.puzzlesCompleted >= needed || s.isLevelUnlocked(n);
    std::shared_ptr<LevelRow> row = open ? createLevelButton(ctx_, n) : createLockButton(ctx_, n, needed);
    if (open) highestOpen = n;
    row->x = w / 2;
    row->y = firstRowY + (n - 1) * rowPitch;
    row->id = "row:" + std::to_string(n);
    PressOptions po;
    po.pressScale = 0.95;
    po.sound = clickSound(ctx_);
    po.scrollView = list_.get();
    po.dragThreshold = 5;
    LevelRow* raw = row.get();
    po.action = [this, raw] {
      if (raw->buttonType == "openlevel")
        tapOpen(raw->levelNumber);
      else
        tapLocked(*raw);
    };
    list_->insertContent(row);
    makePressControl(engine, row, std::move(po));
    rows_.push_back(row);
  }

  // A prize paid after the list was built can make a price affordable while it is shown.
  coinWatch_ = s.watchCoins([this](int balance) {
    for (auto& row : rows_) showAffordance(*row, balance);
  });

  TextOptions t;
  t.text = "More Levels Coming Soon!";
  t.x = w / 2;
  t.y = firstRowY + s.totalLevels * rowPitch - 10;
  t.align = HAlign::Centre;
  closingLine_ = newText(engine.charsets, &list_->content(), charset::CubanoGreySmall, t);
  if (closingLine_) labels::describe(*closingLine_);

  if (highestOpen > scrollTargetRow) list_->scrollTo(-rowPitch * (highestOpen - scrollTargetRow), scrollTimeMs);
}

void LevelMenuScene::tapOpen(int level) {
  Settings& s = ctx_.settings;
  Engine& engine = ctx_.engine;
  auto [solved, score] = s.getLevelInfo(level);
  (void)score;
  if (s.getIsCompleted(level) && solved >= Settings::puzzlesPerLevel) {
    s.levelNumber = level;
    engine.alerts.show("Level Already Completed",
                       "Do you want to reset and restart this level? You can increase your score, but no coins will "
                       "be awarded.",
                       {"Reset Level", "Cancel"}, onButton([&s, &engine](int index) {
                         if (index != 1) return;
                         s.resetLevel(s.levelNumber);
                         engine.scenes.reloadScene();
                       }),
                       2);  // Enter keeps the level's score: a reset throws it away
    return;
  }
  s.loadLevel(level);
  engine.scenes.gotoScene("gameplay");
}

void LevelMenuScene::tapLocked(const LevelRow& row) {
  Settings& s = ctx_.settings;
  Engine& engine = ctx_.engine;
  levelToUnlock_ = row.levelNumber;
  const int stillNeeded = row.puzzlesNeeded - s.puzzlesCompleted;
  engine.alerts.show("Level Locked",
                     "Solve " + std::to_string(stillNeeded) + " more new puzzles or use " +
                         std::to_string(Settings::packPrice) + " coins to unlock this level?",
                     {"Use Coins", "Keep Playing"}, onButton([this, &s, &engine](int index) {
                       if (index == 1) {
                         clickSound(ctx_)();
                         if (s.coins < Settings::packPrice) {
                           // Stays locked and nothing reloads; the counter says why.
                           if (coins_) coins_->tellShort();
                           labels::say(engine, shortOfCoinsReason(Settings::packPrice));
                           return;
                         }
                         s.useCoins(Settings::packPrice);
                         s.unlockLevel(levelToUnlock_);
                         labels::say(engine, labels::levelUnlocked(levelToUnlock_));
                         engine.scenes.reloadScene();
                       } else if (index == 2) {
                         clackSound(ctx_)();
                       }
                     }),
                     2);  // Enter keeps the coins: opening the level spends them
}

void LevelMenuScene::exit(Group& view) {
  coinWatch_.reset();
  if (coins_) coins_->release();
  coins_.reset();
  if (closingLine_) closingLine_->release();
  closingLine_.reset();
  for (auto& row : rows_) row->releaseTexts();
  rows_.clear();
  list_.reset();
  view.clear();
}

}  // namespace lm
