// The puzzle scene's board as the automation "state" event reports it.
#include "game/scenes/puzzle/gameplay.h"
#include "game/scenes/puzzle/gameplay_visit.h"

namespace lm {

// A snapshot built afresh on each call, or a null value while no visit exists. Tiles and slots are
// numbered from 1 on the board, so tile 1 comes first in the lists.
EventValue GameplayScene::boardState() const {
  if (!visit_) return nullptr;
  const PuzzleVisit& v = *visit_;
  const Board& b = v.board;
  EventValue letters = EventValue::list(), slots = EventValue::list(), tiles = EventValue::list();
  for (int t = 1; t <= Board::tileCount; ++t) letters.push(b.tileLetter(t));
  for (int s = 1; s <= b.answerLength(); ++s) slots.push(b.slotTile(s));
  for (int t = 1; t <= Board::tileCount; ++t) {
    const Tile& tile = b.tile(t);
    // The visit is const here and its tile() accessor is not, so the array is indexed directly,
    // with tile t at t - 1.
    const DisplayObject& shown = *v.tiles[static_cast<std::size_t>(t - 1)].group;
    // The group's own origin taken through its world transform gives where the tile is drawn now,
    // which during a move is not yet its destination.
    Point at = shown.worldTransform().apply({0, 0});
    tiles.push(EventValue::object({{"index", t}, {"letter", tile.letter}, {"isPlaced", tile.isPlaced},
                                   {"answerPosition", tile.answerPosition}, {"removed", tile.removed},
                                   {"locked", tile.locked}, {"x", at.x}, {"y", at.y}, {"scale", shown.xScale()},
                                   {"opacity", shown.worldAlpha()}}));
  }
  std::string answer;
  for (int s = 1; s <= b.answerLength(); ++s) answer += b.answerLetter(s);
  // The wrongBar entry is the alpha of the whole wrongLayer, not of the image named wrongBar.
  return EventValue::object({{"answer", answer},
                             {"clue", v.clue},
                             {"tileLetters", letters},
                             {"slots", slots},
                             {"score", b.puzzleScore()},
                             {"hintsThisPuzzle", b.hintsThisPuzzle()},
                             {"solved", v.solved},
                             {"wrongBar", v.wrongLayer->alpha()},
                             {"tiles", tiles}});
}

}  // namespace lm
