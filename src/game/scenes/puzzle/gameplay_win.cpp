// The solved puzzle: the overlay with praise, prize, score and stars, saving and counting the
// win, the level-unlock banner, the prompts, and going on.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "game/ui/charsets.h"
#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "game/ui/labels.h"
#include "game/scenes/puzzle/gameplay.h"
#include "game/scenes/puzzle/gameplay_layout.h"
#include "game/scenes/puzzle/gameplay_prompts.h"
#include "game/scenes/puzzle/gameplay_visit.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/time/clock.h"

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
  v.solved = true;
  // Read before the save marks the level so: the prize and the level's own event are for the
  // first time through only.
  const bool levelWasCompleted = ctx_.settings.getIsCompleted(v.level);
  coverTheBoard();
  showTheResult(levelWasCompleted);
  goOnAtAnyTouch();
  fadeInTheOverlay();
  // The save recomputes the total that the unlock banner reads. The prize is saved with the
  // solve, so that quitting before the prize line shows cannot lose it; the counter shows it then.
  ctx_.settings.savePuzzleWithPrize(v.level, v.puzzle, v.board.puzzleScore(),
                                    levelWasCompleted ? 0 : Settings::puzzlePrize);
  announceAnUnlockedLevel();
  const std::int64_t elapsed = countTimeAndWin();
  logTheWin(levelWasCompleted, elapsed);
  promptNowAndThen();
}

void GameplayScene::coverTheBoard() {
  PuzzleVisit& v = *visit_;
  const double w = ctx_.engine.contentWidth, h = ctx_.engine.contentHeight;
  // Only the answer row and the coins stay above the backdrop: the tiles left over go beneath it.
  v.overlayLayer->alpha = 0;
  auto backdrop = newRect(v.overlayLayer.get(), w / 2, h / 2, 1.1 * w, 1.1 * h, Color{0, 0, 0, 255});
  backdrop->alpha = 0.95;
  labels::describeBackdrop(*backdrop);  // the board beneath is done with: only the result is read
  std::size_t below = 0;
  for (int t = 1; t <= Board::tileCount; ++t)
    if (!v.board.tile(t).isPlaced) v.overlayLayer->insertAt(below++, v.tile(t).group);
  // The coin counter stays bright too: the prize is seen reaching it.
  if (v.coins) v.coins->raiseInto(*v.tileLayer);
}

void GameplayScene::showTheResult(bool levelWasCompleted) {
  PuzzleVisit& v = *visit_;
  Settings& s = ctx_.settings;
  const double w = ctx_.engine.contentWidth, h = ctx_.engine.contentHeight, row = v.board.answerRowY();

  const char* praise = praises[ctx_.engine.random.draw(9) - 1];
  if (auto text = sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMedium, centredAt(praise, w / 2, row - 100, 3)))
    labels::describeHeading(*text);
  labels::say(ctx_.engine, labels::solved(praise, rowWord(), v.board.puzzleScore()));

  if (!levelWasCompleted) {
    // Hidden until the coins are paid, a moment later.
    std::string line = std::to_string(Settings::puzzlePrize);
    line.insert(0, 1, '+');
    line.append(3, ' ');
    v.prizeText = sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMedium, centredAt(line, w / 2, row - 51, 3));
    v.prizeCoin = newImage(v.overlayLayer.get(), "images/coin.png", 25, 25, w / 2 + 35, row - 50);
    if (v.prizeText) {
      v.prizeText->isVisible = false;
      labels::describe(*v.prizeText, "+" + labels::coins(Settings::puzzlePrize));
    }
    v.prizeCoin->isVisible = false;
    prize();
  }

  if (auto text = sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteMid,
                            centredAt("SCORE: " + std::to_string(v.board.puzzleScore()), w / 2, row + 50, 3)))
    labels::describe(*text);

  // A player who has won once knows how to go on.
  if (!s.getShowedContinue()) {
    sceneText(ctx_, v, *v.overlayLayer, charset::CubanoWhiteSmall,
              centredAt("TOUCH ANYWHERE TO CONTINUE", w / 2, h - 20, 3));
    s.setShowedContinue(1);
  }
}

void GameplayScene::goOnAtAnyTouch() {
  PuzzleVisit& v = *visit_;
  const double w = ctx_.engine.contentWidth, h = ctx_.engine.contentHeight;
  // Every touch goes on from now, even before the overlay has faded in. The layer is a group
  // around its black rectangle: the group is what is touched, and the rectangle, at an opacity no
  // one can see, gives it its size without being drawn (a blended fill of the whole screen costs
  // a software renderer a good part of a frame).
  auto anywhere = newGroup(v.topLayer.get());
  auto cover = newRect(anywhere.get(), w / 2, h / 2, 1.1 * w, 1.1 * h, Color{0, 0, 0, 255});
  cover->alpha = 0.01;
  cover->isVisible = false;
  anywhere->id = "continue";
  labels::describeContinue(*anywhere);
  makeTouchAnywhere(ctx_.engine.touch, *anywhere, [this] {
    ctx_.dwsound.playSound(ctx_.sounds.clack);
    continueOn();
  });
}

void GameplayScene::fadeInTheOverlay() {
  // The stars follow the fade, only on the puzzle that was solved. The right sound comes when the
  // fade ends, whatever the player does meanwhile: it is the win's, not the overlay's, so it has a
  // timer of its own that outlives the scene.
  std::weak_ptr<PuzzleVisit> weak = visit_;
  ctx_.engine.tween(visit_->overlayLayer, to(&TweenTo::alpha, 1.0), fadeMs, 0, Easing::Linear, [this, weak] {
    if (weak.lock() && weak.lock() == visit_) startStars();
  });
  GameContext& ctx = ctx_;
  ctx_.engine.after(fadeMs, [&ctx] { ctx.dwsound.playSound(ctx.sounds.right); });
}

void GameplayScene::announceAnUnlockedLevel() {
  // Every unlockStep wins open the next level, unless coins opened it already.
  Settings& s = ctx_.settings;
  const int total = s.puzzlesCompleted;
  if (total % Settings::unlockStep != 0) return;
  const int k = total / Settings::unlockStep + 1;
  if (!s.isLevelUnlocked(k) && k <= s.totalLevels) banner(k);
}

std::int64_t GameplayScene::countTimeAndWin() {
  Settings& s = ctx_.settings;
  // A clock set back while playing counts as no time rather than taking time off.
  std::int64_t elapsed = ctx_.engine.clock.unixSeconds() - visit_->board.startTime();
  // A clock moved years on (a script's long waits) is held at the most a counter can add.
  elapsed = std::clamp<std::int64_t>(elapsed, 0, std::numeric_limits<int>::max());
  s.incTotalTime(static_cast<int>(elapsed));
  s.incNumWins();
  return elapsed;
}

void GameplayScene::logTheWin(bool levelWasCompleted, std::int64_t elapsed) {
  const PuzzleVisit& v = *visit_;
  ctx_.dwanalytics.logEvent("puzzleCompleted",
                            AnalyticsParams{{"hintsUsed", v.board.hintsThisPuzzle()}, {"totalTimeSeconds", elapsed / 10}});
  if (!levelWasCompleted && v.puzzle == Settings::puzzlesPerLevel) {
    char name[32];
    std::snprintf(name, sizeof name, "levelCompleted%02d", v.level);
    ctx_.dwanalytics.logEvent(name, AnalyticsParams{{"totalTimeMinutes", ctx_.settings.getTotalTime() / 60}});
  }
}

void GameplayScene::promptNowAndThen() {
  // A second later, so that the overlay is seen first; it comes up even if the player has gone on.
  Settings& s = ctx_.settings;
  GameContext& ctx = ctx_;
  switch (promptForWin(s.getNumWins(), s.getDidReview(), s.didSubmitNewsletter())) {
    case WinPrompt::None: break;
    case WinPrompt::Rating: ctx_.engine.after(1000, [&ctx] { showRatingPrompt(ctx); }); break;
    case WinPrompt::Newsletter: ctx_.engine.after(1000, [&ctx] { showNewsletterPrompt(ctx); }); break;
  }
}

void GameplayScene::prize() {
  // The prize is paid out on screen even when the player has gone on: the timer holds only what
  // outlives the scene, and the visit weakly for its prize line. The coins were saved with the
  // solve.
  std::weak_ptr<TextObject> text = visit_->prizeText;
  std::weak_ptr<ImageObject> coin = visit_->prizeCoin;
  ctx_.engine.after(750, [this, text, coin] {
    ctx_.dwsound.playSound(ctx_.sounds.coins);
    // Whichever counter is on screen by now follows the new balance.
    ctx_.settings.showCoins();
    if (auto t = text.lock(); t && !t->released()) t->isVisible = true;
    if (auto c = coin.lock()) c->isVisible = true;
  });
}

void GameplayScene::banner(int level) {
  Engine& engine = ctx_.engine;
  PuzzleVisit& v = *visit_;
  // Over the coin counter, which stays above the backdrop, and beneath the stars.
  auto group = newGroup(nullptr);
  v.topLayer->insertAt(0, group);
  group->x = engine.contentWidth / 2;
  group->y = -25;
  newImage(group.get(), "images/game_levelunlockbg.png", 312, 50);
  if (auto text = sceneText(ctx_, v, *group, charset::CubanoWhiteLevel,
                            centredAt(labels::levelUnlocked(level), 0, -1, 3)))
    labels::describe(*text);
  labels::say(engine, labels::levelUnlocked(level));
  if (engine.reducedMotion) {
    // Less motion: it fades in where it would have come to rest, and out again, in the same times.
    group->y = 25;
    group->alpha = 0;
    fade(engine, group, false, 300);
    fade(engine, group, true, 600, 300 + 1500);
    return;
  }
  // Down until the top edge meets the screen's, a pause, and back up.
  engine.tween(group, to(&TweenTo::y, 25.0), 300);
  engine.tween(group, to(&TweenTo::y, -25.0), 600, 300 + 1500);
}

void GameplayScene::startStars() {
  Engine& engine = ctx_.engine;
  if (engine.reducedMotion) return;  // no burst: the praise, the prize and the score say it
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
