// What one entry to the puzzle scene builds: the board, its layers, tiles, texts and effects.
// Timers and alert answers hold it weakly, so whatever fires after the scene was left finds it gone.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/animate.h"
#include "game/model/board.h"
#include "game/ui/widgets.h"
#include "platform/engine/text/bitmap_text.h"
#include "platform/engine/scene/particles.h"

namespace lm {

struct TileView {
  std::shared_ptr<Group> group;  // the touchable tile, id "tile:N": where the board says it stands
  std::shared_ptr<Group> face;   // image and letter: what a wrong answer shakes, while the tile stays put
  std::shared_ptr<ImageObject> image;
  std::shared_ptr<TextObject> text;
  Animation jiggle;  // the last one started, stopped before the tile is moved without one
  Animation shake;   // a wrong answer's, likewise
};

// A hint button with what shows its price, dimmed while the balance cannot pay it.
struct HintButtonView {
  int price = 0;
  std::shared_ptr<ImageObject> button, coin;
  std::shared_ptr<TextObject> priceLabel;
};

struct PuzzleVisit {
  explicit PuzzleVisit(Board b) : board(std::move(b)) {}

  Board board;
  int level = 1, puzzle = 1;
  std::string clue;

  // Bottom to top; the shared background lies beneath them all.
  std::shared_ptr<Group> boardLayer, wrongLayer, controlsLayer, overlayLayer, tileLayer, topLayer;
  std::shared_ptr<ImageObject> wrongBar;
  std::shared_ptr<ImageObject> wrongMark;  // the cross above the row: a wrong answer reads without its red
  Animation wrongBlink;
  std::array<TileView, Board::tileCount> tiles;
  std::vector<std::shared_ptr<ImageObject>> slots;  // the empty slots' images, slot 1 first
  std::unique_ptr<CoinCounter> coins;
  std::vector<std::shared_ptr<TextObject>> texts;  // clue, price labels and the overlay's texts
  std::vector<HintButtonView> paidHints;           // remove, reveal, solve
  std::shared_ptr<void> coinWatch;                 // keeps their look in step with the balance

  // Solved.
  bool solved = false;
  std::shared_ptr<TextObject> prizeText;
  std::shared_ptr<ImageObject> prizeCoin;
  std::shared_ptr<ParticleEmitter> stars;

  std::uint64_t frameListener = 0, keyListener = 0;

  TileView& tile(int t) { return tiles[static_cast<std::size_t>(t - 1)]; }
};

}  // namespace lm
