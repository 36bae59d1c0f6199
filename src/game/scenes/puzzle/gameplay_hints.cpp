// The hint bar of the puzzle scene: the buttons' alerts, paying, counting, and carrying out.
#include <string>

#include "game/services/dwanalytics.h"
#include "game/services/dwsound.h"
#include "game/ui/labels.h"
#include "game/scenes/puzzle/gameplay.h"
#include "game/scenes/puzzle/gameplay_visit.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"
#include "platform/engine/time/clock.h"

namespace lm {

// Takes a hint from the button press to its effect on the board. pressHint lets decideHint judge
// the coins and the board, then reports, refuses, asks first or goes straight to carryOut.
// carryOut changes the board model, brings the touched tiles into line through syncTile, and books
// the hint through countHint or payForHint.
void GameplayScene::pressHint(Hint hint) {
  if (!visit_ || visit_->solved) return;
  HintDecision d = decideHint(hint, ctx_.settings.coins, visit_->board);
  switch (d.response) {
    case HintResponse::ShortOfCoins:  // after the button's click
      visit_->coins->tellShort();
      labels::say(ctx_.engine, shortOfCoinsReason(hintPrice(hint)));
      return;
    case HintResponse::CarryOut: carryOut(hint); return;
    case HintResponse::Refuse: ctx_.engine.alerts.show("", d.message, d.buttons); return;
    case HintResponse::Confirm: {
      // The answer may arrive after the scene was left or entered again. Comparing this handle
      // with visit_ then keeps an old alert from spending coins on a new puzzle.
      std::weak_ptr<PuzzleVisit> weak = visit_;
      ctx_.engine.alerts.show("", d.message, d.buttons, onButton([this, weak, hint](int index) {
                                if (index == 1) {
                                  ctx_.dwsound.playSound(ctx_.sounds.click);
                                  // The board the alert asked about, still unsolved.
                                  if (weak.lock() == visit_ && visit_ && !visit_->solved) carryOut(hint);
                                } else {
                                  ctx_.dwsound.playSound(ctx_.sounds.clack);
                                }
                              }),
                              d.defaultButton);
      return;
    }
  }
}

// Counts the hint on the board and in the settings without touching the coins, so the coin counter
// needs no update.
void GameplayScene::countHint(Hint hint) {
  visit_->board.countHint();
  ctx_.settings.incHintsUsed();
  ctx_.dwanalytics.logEvent(hintName(hint));
}

// The spending has to come before the counter is set, as the counter shows the balance that is
// left. incHintsUsed is not called here, because useCoinsForHint counts the hint in the same save.
void GameplayScene::payForHint(Hint hint) {
  visit_->board.countHint();
  ctx_.settings.useCoinsForHint(hintPrice(hint));
  ctx_.dwanalytics.logEvent(hintName(hint));
  visit_->coins->set(ctx_.settings.coins);
}

void GameplayScene::carryOut(Hint hint) {
  PuzzleVisit& v = *visit_;
  Engine& engine = ctx_.engine;
  switch (hint) {
    case Hint::Reorder: {
      countHint(hint);
      ReorderOutcome out = v.board.reorder(engine.random, engine.clock.unixSeconds());
      for (const TileMove& move : out.moves) syncTile(move.tile);
      labels::say(engine, labels::reordered());
      return;
    }
    case Hint::Remove: {
      RemoveOutcome out = v.board.remove(engine.random);
      // Leaving here skips payForHint below, so a search that finds no letter costs nothing.
      if (out.none()) {
        engine.alerts.show("", noMoreLettersMessage, {"OK"});
        return;
      }
      syncTile(out.tile);
      if (out.hideWrongBar) hideWrongBar();
      labels::say(engine, labels::removed(v.board.tile(out.tile).letter));
      payForHint(hint);
      return;
    }
    case Hint::Reveal: {
      payForHint(hint);
      RevealOutcome out = v.board.reveal(engine.random, engine.clock.unixSeconds());
      if (out.refused) return;
      syncTile(out.tile);
      jiggleTile(out.tile);
      labels::say(engine, labels::revealed(v.board.tile(out.tile).letter, out.slot, v.board.answerLength()));
      // A right verdict runs win() from inside this call, so the hint must be paid and the tile in
      // place by now.
      showVerdict(out.verdict);
      return;
    }
    case Hint::Solve: {
      payForHint(hint);
      SolveOutcome out = v.board.solve();
      // Tiles sent home are synced before the placed ones, following the board's own order of
      // clearing the row and filling it.
      for (int t : out.sentHome) syncTile(t);
      if (out.hideWrongBar) hideWrongBar();
      for (int t : out.placed) {
        // syncTile stops a running jiggle, so the new one has to start after it.
        syncTile(t);
        jiggleTile(t);
      }
      showVerdict(out.verdict);
      return;
    }
  }
}

}  // namespace lm
