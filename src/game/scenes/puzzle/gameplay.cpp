// The puzzle scene's set-up and clean-up, and the player's own moves: taps on tiles, the verdict
// and the wrong bar, and the back arrow with its confirmation.
#include "game/scenes/puzzle/gameplay.h"

#include "game/services/dwsound.h"
#include "game/ui/labels.h"
#include "game/scenes/puzzle/gameplay_layout.h"
#include "game/scenes/puzzle/gameplay_visit.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/tween.h"
#include "platform/engine/time/clock.h"

namespace lm {

GameplayScene::GameplayScene(GameContext& ctx) : ctx_(ctx) {}
GameplayScene::~GameplayScene() = default;

void GameplayScene::enter(Group& view) {
  Engine& engine = ctx_.engine;
  Settings& s = ctx_.settings;
  const PuzzleEntry& entry = s.puzzle(s.levelNumber, s.puzzleNumber);
  visit_ = std::make_shared<PuzzleVisit>(Board(entry.answer.value_or(""), s.levelNumber, s.puzzleNumber, engine.random,
                                               engine.clock.unixSeconds(), engine.contentWidth,
                                               engine.contentHeight));
  visit_->level = s.levelNumber;
  visit_->puzzle = s.puzzleNumber;
  visit_->clue = entry.clue.value_or("");
  PuzzleActions actions;
  actions.tile = [this](int t) { activateTile(t); };
  actions.hint = [this](Hint hint) { pressHint(hint); };
  actions.back = [this] { back(); };
  buildPuzzleScreen(ctx_, view, visit_, visit_->clue, std::move(actions));

  // The stars are advanced from here for as long as the scene is shown; a burst that has run its
  // course is dropped.
  std::weak_ptr<PuzzleVisit> weak = visit_;
  visit_->frameListener = engine.frames.add([weak](double dtMs) {
    auto v = weak.lock();
    if (!v || !v->stars) return false;
    v->stars->update(dtMs);
    if (v->stars->done()) {
      v->stars->removeSelf();
      v->stars.reset();
    }
    return v->stars != nullptr;  // flying stars want the next frame
  });
  visit_->keyListener = engine.keys.add([this](const KeyEvent& ev) { return key(ev); });
}

void GameplayScene::exit(Group& view) {
  if (!visit_) return;
  Engine& engine = ctx_.engine;
  PuzzleVisit& v = *visit_;
  // Texts are released, not merely dropped: a timer still holding one (the prize line) sees that
  // and leaves it alone. Tile letters, coin counter, clue, price labels, the overlay's.
  for (TileView& tile : v.tiles)
    if (tile.text) tile.text->release();
  if (v.coins) v.coins->release();
  for (auto& text : v.texts) text->release();
  // The stars and the per-frame step go before the visit, since both reach into it.
  if (v.stars) {
    v.stars->clearParticles();
    v.stars->removeSelf();
    v.stars.reset();
  }
  engine.frames.remove(v.frameListener);
  engine.keys.remove(v.keyListener);
  visit_.reset();
  // Last the display objects; timers and tweens still pending find their targets gone.
  view.clear();
}

void GameplayScene::syncTile(int t) {
  PuzzleVisit& v = *visit_;
  TileView& view = v.tile(t);
  stopAnimation(ctx_.engine, view.jiggle);
  stopAnimation(ctx_.engine, view.shake);
  view.face->x = 0;
  Point at = v.board.tilePosition(t);
  view.group->x = at.x;
  view.group->y = at.y;
  view.group->setScale(v.board.tileScale(t));
  const Tile& tile = v.board.tile(t);
  view.group->alpha = tile.removed ? 0.25 : 1;
  if (tile.tinted) view.image->tint = revealTint;
  describeBoard(v);
}

void GameplayScene::jiggleTile(int t) {
  TileView& view = visit_->tile(t);
  view.jiggle = jiggle(ctx_.engine, view.group, visit_->board.tileScale(t));
}

void GameplayScene::hideWrongBar() {
  stopAnimation(ctx_.engine, visit_->wrongBlink);
  visit_->wrongLayer->alpha = 0;
}

void GameplayScene::showVerdict(Verdict verdict) {
  if (verdict == Verdict::Right) {
    win();
  } else if (verdict == Verdict::Wrong) {
    // The board has already taken the point. Besides the red bar and its cross the row shakes
    // its head, so the verdict does not rest on a colour; and it is said.
    ctx_.dwsound.playSound(ctx_.sounds.wrong);
    labels::say(ctx_.engine, labels::wrongAnswer(rowWord()));
    visit_->wrongBlink = blink(ctx_.engine, visit_->wrongLayer);
    const Board& board = visit_->board;
    for (int s = 1; s <= board.answerLength(); ++s) {
      if (const int t = board.slotTile(s)) {
        TileView& view = visit_->tile(t);
        view.shake = shake(ctx_.engine, view.face, 0);
      }
    }
  }
}

void GameplayScene::activateTile(int t) {
  if (!visit_ || visit_->solved) return;
  TapOutcome out = visit_->board.activateTile(t);
  switch (out.kind) {
    case TapKind::Ignored: return;
    case TapKind::RowFull:
      ctx_.dwsound.playSound(ctx_.sounds.tap[out.sound]);
      labels::say(ctx_.engine, labels::rowFull());
      return;
    case TapKind::SentHome:
      ctx_.dwsound.playSound(ctx_.sounds.tap[out.sound]);
      labels::say(ctx_.engine, labels::sentHome(visit_->board.tile(t).letter));
      syncTile(t);
      jiggleTile(t);
      hideWrongBar();
      return;
    case TapKind::Placed:
      ctx_.dwsound.playSound(ctx_.sounds.tap[out.sound]);
      labels::say(ctx_.engine, labels::placed(visit_->board.tile(t).letter, out.slot, visit_->board.answerLength()));
      syncTile(t);
      jiggleTile(t);
      showVerdict(out.verdict);
      return;
  }
}

std::string GameplayScene::rowWord() const {
  std::string word;
  const Board& board = visit_->board;
  for (int s = 1; s <= board.answerLength(); ++s)
    if (const int t = board.slotTile(s)) word += board.tile(t).letter;
  return word;
}

void GameplayScene::back() {
  if (!visit_) return;
  Engine& engine = ctx_.engine;
  if (visit_->board.filledCount() == 0) {
    engine.scenes.gotoScene("levelmenu");
    return;
  }
  std::weak_ptr<PuzzleVisit> weak = visit_;
  engine.alerts.show("", "Are you sure you want to go back? You will lose all progress for this puzzle.",
                     {"Yes, Go back", "Cancel"}, onButton([this, weak, &engine](int index) {
                       ctx_.dwsound.playSound(ctx_.sounds.clack);
                       // Only from the puzzle the question was about.
                       if (index == 1 && weak.lock() == visit_ && visit_) engine.scenes.gotoScene("levelmenu");
                     }),
                     2);  // Enter keeps the puzzle: going back throws its letters away
}

}  // namespace lm
