// The solved puzzle: the overlay with praise, prize, score and stars, saving and counting the
// win, the level-unlock banner, the prompts, and going on.
#include <cstdio>
#include <optional>
#include <string>

#include "game/ui/charsets.h"
#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "game/scenes/puzzle/gameplay.h"
#include "game/scenes/puzzle/gameplay_layout.h"
#include "game/scenes/puzzle/gameplay_prompts.h"
#include "game/scenes/puzzle/gameplay_visit.h"
#include "game/model/settings.h"
#include "platform/engine/controls.h"
#include "platform/engine/engine.h"

namespace lm {

namespace {

constexpr double fadeMs = 100;  // the overlay's fade in

constexpr const char* praises[9] = {"CORRECT!", "GREAT JOB!", "FANTASTIC!", "YEAH!",  "AWESOME!",
                                    "NICE ONE!", "EXCELLENT!", "SUPERB!",   "WOOHOO!"};

TweenTo to(std::optional<double> TweenTo::*member, double value) {
  TweenTo t;
  t.*member = value;
  return t;
}

EmitterConfig starBurst() {
  EmitterConfig c;
  c.image = "images/game_star.png";
  c.imageWidth = c.imageHeight = 63;
  c.rate = 25;
  c.durationMs = 1000;
  c.speed = 125;
  c.speedVariance = 275;
  c.angle = 0;
  c.angleVariance = 360;
  c.rotation = 0;
  c.rotationVariance = 360;
  c.spin = 10;
  c.weight = 0.15;
  c.scale = 0.1;
  c.scaleVariance = 0.9;
  c.faceDirection = true;
  c.removeOffScreen = true;
  c.lifeMs = 4000;
  c.alphaStart = 0.25;
  c.alphaRisePerSec = 100;
  c.fadeAfterMs = 3000;
  c.alphaFallPerSec = 1;
  return c;
}

}  // namespace

void GameplayScene::win() {
  PuzzleVisit& v = *visit_;
  Engine& engine = ctx_.engine;
  Settings& s = ctx_.settings;
  const double w = engine.contentWidth, h = engine.contentHeight, row = v.board.answerRowY();
  v.solved = true;

  // 1.-2. The backdrop, and beneath it every tile that is not part of the answer row.
  v.overlayLayer->alpha = 0;
  newRect(v.overlayLayer.get(), w / 2, h / 2, 1.1 * w, 1.1 * h, Color{0, 0, 0, 255})->alpha = 0.95;
  std::size_t below = 0;
  for (int t = 1; t <= Board::tileCount; ++t)
    if (!v.board.tile(t).isPlaced) v.overlayLayer->insertAt(below++, v.tile(t).group);

  // 3. Praise.
  const char* praise = praises[engine.random.draw(9) - 1];
  sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMedium, centredAt(praise, w / 2, row - 100, 3));

  // 4. The prize, on a level not yet completed; read before the save marks it so.
  const bool wasCompleted = s.getIsCompleted(v.level);
  if (!wasCompleted) {
    std::string line = std::to_string(Settings::puzzlePrize);
    line.insert(0, 1, '+');
    line.append(3, ' ');
    v.prizeText = sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMedium, centredAt(line, w / 2, row - 51, 3));
    v.prizeCoin = newImage(v.overlayLayer.get(), "images/coin.png", 25, 25, w / 2 + 35, row - 50);
    if (v.prizeText) v.prizeText->isVisible = false;
    v.prizeCoin->isVisible = false;
    prize();
  }

  // 5. Score.
  sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMid,
            centredAt("SCORE: " + std::to_string(v.board.puzzleScore()), w / 2, row + 50, 3));

  // 6. The continue hint, on the very first win only.
  if (!s.getShowedContinue()) {
    sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteSmall,
              centredAt("TOUCH ANYWHERE TO CONTINUE", w / 2, h - 20, 3));
    s.setShowedContinue(1);
  }

  // 7. From now on every touch goes on, even before the overlay has faded in. The layer is a
  // group around its black rectangle: the group is what is touched, and the rectangle, at an
  // opacity no one can see, gives it its size without being drawn (a blended fill of the whole
  // screen costs a software renderer a good part of a frame).
  auto anywhere = newGroup(v.topLayer.get());
  auto cover = newRect(anywhere.get(), w / 2, h / 2, 1.1 * w, 1.1 * h, Color{0, 0, 0, 255});
  cover->alpha = 0.01;
  cover->isVisible = false;
  anywhere->id = "continue";
  makeTouchAnywhere(*anywhere, [this] {
    ctx_.dwsound.playSound(ctx_.sounds.clack);
    continueOn();
  });

  // 8. Fade in; the stars follow (only on the puzzle that was solved). The right sound comes
  // when the fade ends, whatever the player does meanwhile: it is the win's, not the overlay's,
  // so it has a timer of its own that outlives the scene.
  std::weak_ptr<PuzzleVisit> weak = visit_;
  engine.tween(v.overlayLayer, to(&TweenTo::alpha, 1.0), fadeMs, 0, Easing::Linear, [this, weak] {
    if (weak.lock() && weak.lock() == visit_) startStars();
  });
  GameContext& ctx = ctx_;
  engine.after(fadeMs, [&ctx] { ctx.dwsound.playSound(ctx.sounds.right); });

  // 9. Save; T is recomputed.
  s.savePuzzle(v.level, v.puzzle, v.board.puzzleScore());

  // 10. Announce the level the new total opens, unless coins opened it already.
  const int total = s.puzzlesCompleted;
  if (total % Settings::unlockStep == 0) {
    const int k = total / Settings::unlockStep + 1;
    if (!s.isLevelUnlocked(k) && k <= s.totalLevels) banner(k);
  }

  // 11. Time and wins. A clock set back while playing counts as no time rather than taking time off.
  std::int64_t elapsed = engine.clock.unixSeconds() - v.board.startTime();
  if (elapsed < 0) elapsed = 0;
  s.incTotalTime(static_cast<int>(elapsed));
  s.incNumWins();

  // 12. Analytics.
  ctx_.dwanalytics.logEvent("puzzleCompleted",
                            AnalyticsParams{{"hintsUsed", v.board.hintsThisPuzzle()}, {"totalTimeSeconds", elapsed / 10}});
  if (!wasCompleted && v.puzzle == Settings::puzzlesPerLevel) {
    char name[32];
    std::snprintf(name, sizeof name, "levelCompleted%02d", v.level);
    ctx_.dwanalytics.logEvent(name, AnalyticsParams{{"totalTimeMinutes", s.getTotalTime() / 60}});
  }

  // 13. Now and then a prompt, a second later; it comes up even if the player has gone on.
  switch (promptForWin(s.getNumWins(), s.getDidReview(), s.didSubmitNewsletter())) {
    case WinPrompt::None: break;
    case WinPrompt::Rating: engine.after(1000, [&ctx] { showRatingPrompt(ctx); }); break;
    case WinPrompt::Newsletter: engine.after(1000, [&ctx] { showNewsletterPrompt(ctx); }); break;
  }
}

void GameplayScene::prize() {
  // The prize is paid even when the player has gone on: the timer holds only what outlives the
  // scene, and the visit weakly for its prize line.
  std::weak_ptr<TextObject> text = visit_->prizeText;
  std::weak_ptr<ImageObject> coin = visit_->prizeCoin;
  ctx_.engine.after(750, [this, text, coin] {
    ctx_.dwsound.playSound(ctx_.sounds.coins);
    // Whichever counter is on screen by now follows the new balance.
    ctx_.settings.addCoins(Settings::puzzlePrize);
    if (auto t = text.lock(); t && !t->released()) t->isVisible = true;
    if (auto c = coin.lock()) c->isVisible = true;
  });
}

void GameplayScene::banner(int level) {
  Engine& engine = ctx_.engine;
  PuzzleVisit& v = *visit_;
  auto group = newGroup(v.overlayLayer.get());
  group->x = engine.contentWidth / 2;
  group->y = -25;
  newImage(group.get(), "images/game_levelunlockbg.png", 312, 50);
  sceneText(ctx_, v, *group, charset::CubanoWhiteLevel,
            centredAt("LEVEL " + std::to_string(level) + " UNLOCKED!", 0, -1, 3));
  // Down until the top edge meets the screen's, a pause, and back up.
  engine.tween(group, to(&TweenTo::y, 25.0), 300);
  engine.tween(group, to(&TweenTo::y, -25.0), 600, 300 + 1500);
}

void GameplayScene::startStars() {
  Engine& engine = ctx_.engine;
  PuzzleVisit& v = *visit_;
  const double w = engine.contentWidth, h = engine.contentHeight;
  v.stars = ParticleEmitter::create(v.topLayer.get(), starBurst(), engine.random, Rect{0, 0, w, h});
  v.stars->x = w / 2;
  v.stars->y = h / 2 - 15;
  v.stars->start();
}

void GameplayScene::continueOn() {
  if (!visit_ || !visit_->solved) return;
  Settings& s = ctx_.settings;
  if (visit_->puzzle < Settings::puzzlesPerLevel) {
    s.puzzleNumber = visit_->puzzle + 1;
    ctx_.engine.scenes.reloadScene();
  } else {
    ctx_.engine.scenes.gotoScene("levelmenu");
  }
}

}  // namespace lm
