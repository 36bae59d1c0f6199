// The puzzle scene's screen, laid out in content units from the content width and height.
#include "game/scenes/puzzle/gameplay_layout.h"

#include "game/ui/charsets.h"
#include "game/ui/labels.h"
#include "game/services/dwsound.h"
#include "game/services/settings.h"
#include "platform/engine/input/controls.h"
#include "platform/engine/engine.h"

namespace lm {

// Builds the puzzle screen and keeps its descriptions and hint prices in step with the board and
// the balance. buildPuzzleScreen makes the layers, then each builder fills its own and stores the
// views in the shared PuzzleVisit, where the scene finds them later. Callbacks reach the visit
// through weak handles and read its state when they run. Scene texts made by sceneText are also
// listed in the visit, so that leaving the scene can release them.
std::shared_ptr<TextObject> sceneText(GameContext& ctx, PuzzleVisit& visit, Group& parent, const char* charset,
                                      TextOptions opts) {
  auto text = newText(ctx.engine.charsets, &parent, charset, std::move(opts));
  if (text) visit.texts.push_back(text);
  return text;
}

// Sets only text, place and spacing. A caller that needs wrapping or another alignment changes the
// returned value, as the clue does.
TextOptions centredAt(std::string text, double x, double y, double charSpacing) {
  TextOptions t;
  t.text = std::move(text);
  t.x = x;
  t.y = y;
  t.charSpacing = charSpacing;
  return t;
}

namespace {

// True until the puzzle is solved: the controls that act on the puzzle stop then, also for a
// touch held on one of them through the win.
std::function<bool()> whilePlaying(const std::shared_ptr<PuzzleVisit>& visit) {
  // A strong handle here would let a control keep the visit alive after the scene has dropped it.
  std::weak_ptr<PuzzleVisit> weak = visit;
  return [weak] {
    auto p = weak.lock();
    return p && !p->solved;
  };
}

void buildBoardLayer(GameContext& ctx, const std::shared_ptr<PuzzleVisit>& visit, PuzzleActions& actions) {
  const double w = ctx.engine.contentWidth, h = ctx.engine.contentHeight;
  PuzzleVisit& v = *visit;
  Group& layer = *v.boardLayer;
  labels::describeHeading(layer, labels::puzzleHeading(v.level, v.puzzle));
  // The back action is moved out of the shared actions, so it is spent after this line; hint and
  // tile remain for the later builders.
  newBackArrow(ctx, layer, std::move(actions.back), whilePlaying(visit));
  v.coins = std::make_unique<CoinCounter>(ctx, layer, ctx.settings.coins, 21, 3);
  // The dividers stand 100 units either side of the clue's y. With a height of 480 that is 144, so
  // they lie at 44 and 244.
  newImage(&layer, "images/divider.png", 284, 1, w / 2, 0.3 * h - 100);
  newImage(&layer, "images/divider.png", 284, 1, w / 2, 0.3 * h + 100);
  // Slots count from 1 but the vector from 0. Pushing them in order puts slot s at index s - 1,
  // which describeBoard relies on.
  for (int s = 1; s <= v.board.answerLength(); ++s) {
    auto slot = newImage(&layer, "images/game_answertilebg.png", 38, 38, v.board.slotPosition(s).x, v.board.answerRowY());
    slot->setScale(v.board.slotScale());
    slot->id = "slot:" + std::to_string(s);
    v.slots.push_back(slot);
  }
}

void buildControlsLayer(GameContext& ctx, const std::shared_ptr<PuzzleVisit>& visit, const std::string& clue,
                        PuzzleActions& actions) {
  const double w = ctx.engine.contentWidth, h = ctx.engine.contentHeight;
  PuzzleVisit& v = *visit;
  Group& layer = *v.controlsLayer;
  static constexpr const char* images[4] = {"images/game_reorder.png", "images/game_remove.png",
                                            "images/game_reveal.png", "images/game_solve.png"};
  // Images, hints and hintButtonX are matched by index, so a change of order has to be made in all
  // of them.
  static constexpr Hint hints[4] = {Hint::Reorder, Hint::Remove, Hint::Reveal, Hint::Solve};
  const double y = 0.91 * h;
  for (int i = 0; i < 4; ++i) {
    const double x = hintButtonX[i] * w;
    auto button = newImage(&layer, images[i], 56, 59, x, y);
    button->id = hintName(hints[i]);
    labels::describe(*button, labels::hint(hints[i]), labels::hintsList, i + 1);
    PressOptions opts;
    opts.pressScale = 0.9;
    opts.sound = clickSound(ctx);
    // The action is copied, not moved, because every button in the loop needs its own.
    opts.action = [hint = hints[i], act = actions.hint] { act(hint); };
    opts.enabled = whilePlaying(visit);
    makePressControl(ctx.engine, button, std::move(opts));
    const int price = hintPrice(hints[i]);
    // A free hint gets no entry in paidHints, so showAffordances never dims it.
    if (price == 0) {
      sceneText(ctx, v, layer, charset::CubanoWhiteSmall, centredAt("FREE", x - 2, y + 33, 1));
    } else {
      HintButtonView paid;
      paid.price = price;
      paid.button = button;
      paid.priceLabel =
          sceneText(ctx, v, layer, charset::CubanoWhiteSmall, centredAt(std::to_string(price), x - 7, y + 33, 1));
      paid.coin = newImage(&layer, "images/coin.png", 25, 25, x + 16, y + 32);
      paid.coin->setScale(0.5);
      v.paidHints.push_back(std::move(paid));
    }
  }
  // The first call sets the look for the current balance and needs paidHints filled; the watch
  // below handles later changes.
  showAffordances(v, ctx.settings.coins);
  std::weak_ptr<PuzzleVisit> weak = visit;
  v.coinWatch = ctx.settings.watchCoins([weak](int balance) {
    if (auto p = weak.lock()) showAffordances(*p, balance);
  });
  TextOptions t = centredAt(clue, w / 2, 0.3 * h, 2);
  t.lineSpacing = 5;
  t.wrapWidth = 230;
  t.align = HAlign::Left;
  if (auto text = sceneText(ctx, v, layer, charset::CubanoWhiteLevel, t)) {
    text->id = "clue";
    labels::describe(*text, labels::clue(clue));
  }
}

}  // namespace

// Rewrites every description from the board, so it can be called after any move; syncTile does so.
// An empty slot has tile 0 and is described with an empty letter. The size check allows for slots
// that are not built.
void describeBoard(PuzzleVisit& v) {
  const Board& board = v.board;
  for (int s = 1; s <= board.answerLength() && s <= static_cast<int>(v.slots.size()); ++s) {
    const int t = board.slotTile(s);
    labels::describe(*v.slots[static_cast<std::size_t>(s - 1)],
                     labels::slot(s, board.answerLength(), t ? board.tile(t).letter : ""), labels::answerList, s);
  }
  for (int t = 1; t <= Board::tileCount; ++t)
    if (v.tile(t).group) labels::describe(*v.tile(t).group, labels::tile(board.tile(t)), labels::lettersList, t);
}

// Sets both the affordable and the unaffordable look in full, so a button recovers when the
// balance rises again. The reason text left in unavailable is empty for a hint that can be bought.
void showAffordances(PuzzleVisit& v, int coins) {
  for (HintButtonView& paid : v.paidHints) {
    const bool affordable = canAfford(coins, paid.price);
    paid.button->unavailable = affordable ? "" : shortOfCoinsReason(paid.price);
    paid.button->tint = affordable ? Color{255, 255, 255, 255} : unaffordableTint;
    if (paid.priceLabel) paid.priceLabel->alpha = affordable ? 1 : unaffordableAlpha;
    paid.coin->alpha = affordable ? 1 : unaffordableAlpha;
  }
}

namespace {

void buildTiles(GameContext& ctx, const std::shared_ptr<PuzzleVisit>& visit, PuzzleActions& actions) {
  PuzzleVisit& v = *visit;
  std::weak_ptr<PuzzleVisit> weak = visit;
  for (int t = 1; t <= Board::tileCount; ++t) {
    TileView& view = v.tile(t);
    const Tile& tile = v.board.tile(t);
    view.group = newGroup(v.tileLayer.get());
    view.group->id = "tile:" + std::to_string(t);
    view.group->x = tile.home.x;
    view.group->y = tile.home.y;
    // The face sits inside the group so that a shake can move it sideways while the group keeps
    // the position the board gave it.
    view.face = newGroup(view.group.get());
    view.image = newImage(view.face.get(), "images/game_lettertile.png", 46, 46);
    // Made with newText, not sceneText, so the letter is not in visit.texts; exit releases it
    // through the tile views instead.
    view.text = newText(ctx.engine.charsets, view.face.get(), charset::FontWhite, centredAt(tile.letter, 0, 0, 3));
    PressOptions opts;
    opts.pressScale = 0.9;
    // Asked for when needed, not fixed at build time, since the board's scale for a tile can
    // change once it is moved.
    opts.restScale = [weak, t] {
      auto p = weak.lock();
      return p ? p->board.tileScale(t) : 1.0;
    };
    // Solved, the tiles are done: the focus ring leaves a tile that went into the row.
    opts.enabled = [weak, t] {
      auto p = weak.lock();
      return p && !p->solved && p->board.isTappable(t);
    };
    opts.action = [act = actions.tile, t] { act(t); };
    makePressControl(ctx.engine, view.group, std::move(opts));
  }
}

}  // namespace

void buildPuzzleScreen(GameContext& ctx, Group& view, const std::shared_ptr<PuzzleVisit>& visit,
                       const std::string& clue, PuzzleActions actions) {
  const double w = ctx.engine.contentWidth;
  PuzzleVisit& v = *visit;
  // All layers must exist before the builders run, as each one dereferences its own.
  for (auto* layer : {&v.boardLayer, &v.wrongLayer, &v.controlsLayer, &v.overlayLayer, &v.tileLayer, &v.topLayer})
    *layer = newGroup(&view);
  buildBoardLayer(ctx, visit, actions);
  v.wrongBar = newImage(v.wrongLayer.get(), "images/game_wrong.png", 438, 46, w / 2, v.board.answerRowY());
  // On the bar's top edge, between the lower divider and the tiles in the row.
  v.wrongMark = newImage(v.wrongLayer.get(), "images/game_wrongmark.png", wrongMarkSize, wrongMarkSize, w / 2,
                         v.board.answerRowY() - 23.5);
  // The bar is built once and hidden by alpha: showVerdict blinks this layer, and hideWrongBar
  // returns it to 0.
  v.wrongLayer->alpha = 0;
  buildControlsLayer(ctx, visit, clue, actions);
  buildTiles(ctx, visit, actions);
  // Comes last because it describes the slots and the tile groups made above.
  describeBoard(v);
}

}  // namespace lm
