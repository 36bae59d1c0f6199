// The puzzle board as plain logic: letters, tiles, slots, the answer check and the hints. It knows
// nothing of the display; every verb returns what happened so the scene can move, animate and
// sound it. A Board is a copyable value: it holds no display objects and no generator.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/scene/geometry.h"
#include "platform/engine/random.h"

namespace lm {

// An answer's characters, one UTF-8 code point each ("é" is one character, a space is one too).
// A stray byte that starts no valid sequence counts as one character, so nothing is lost.
std::vector<std::string> splitCharacters(const std::string& text);
// The letter a tile shows: a..z and the Latin-1 lower-case letters (é, ç, ...) in upper case;
// anything else (a space among them) as it is.
std::string shownLetter(const std::string& character);

enum class Verdict { None, Right, Wrong };

// The tint of a tile image that reveal brought from home (its letter keeps its colour).
inline constexpr Color revealTint{165, 165, 165, 255};

struct Tile {
  int letterPosition = 0;   // the tile index 1..12; fixed
  bool isPlaced = false;    // stands in a slot
  int answerPosition = 0;   // the slot it stands in, 0 for none
  std::string letter;       // as shown (upper case)
  bool removed = false;     // taken away by the remove hint; ignores taps
  bool locked = false;      // placed by the reveal hint; ignores taps
  bool tinted = false;      // placed from home by reveal: its image is drawn grey
  Point home;               // where it stands when in no slot
};

// What a tap on a tile did.
enum class TapKind {
  Ignored,   // removed or locked tile (or no such tile): no sound, nothing moves
  SentHome,  // from a slot to its home: jiggle, tap0, hide the wrong bar
  Placed,    // into the first empty slot: jiggle, the tap sound, then the verdict
  RowFull,   // every slot filled: the tap sound only, nothing moves
};

struct TapOutcome {
  TapKind kind = TapKind::Ignored;
  int tile = 0;
  int sound = -1;  // index of the tap sound ("tap0".."tap7"), -1 for none
  int slot = 0;    // slot entered (Placed) or left (SentHome)
  Verdict verdict = Verdict::None;  // Wrong has already cost its point
  bool hideWrongBar = false;
};

// "tap0".."tap7" for a sound index of TapOutcome.
std::string tapSoundName(int index);

struct TileMove {
  int tile = 0;
  Point to;
};

struct ReorderOutcome {
  std::vector<TileMove> moves;  // every free tile, in tile order, to its new home (maybe unchanged)
};

struct RemoveOutcome {
  int tile = 0;      // 0: nothing left to remove (show the "Sorry" alert, spend and count nothing)
  int fromSlot = 0;  // the slot it was taken out of, 0 when it was at home
  bool hideWrongBar = false;
  bool none() const { return tile == 0; }
};

struct RevealOutcome {
  bool refused = false;  // no empty slot: nothing happened
  int slot = 0;          // the slot filled
  int tile = 0;          // the tile now locked there
  int fromSlot = 0;      // 0 when the tile came from home (and was tinted), else the slot it left
  Verdict verdict = Verdict::None;
};

struct SolveOutcome {
  std::vector<int> sentHome;  // tiles sent home, in slot order (no jiggle)
  std::vector<int> placed;    // placed[s-1]: the tile put into slot s (with jiggle)
  Verdict verdict = Verdict::None;
  bool hideWrongBar = true;
};

// The faces drawn inside the letter tile's 46-unit image and the empty slot's 38-unit one. Eleven
// slots stand 29 units apart and a tile placed there is drawn at 0.7: 28 units, a gap each side.
inline constexpr double tileFaceWidth = 40, slotFaceWidth = 27;

struct LayoutTier {
  double slotSpacing;
  double placedScale;
  double slotScale = 1;  // of the empty slots' images
};
// The written tiers for 3 to 11 letters. No answer is longer, but a longer row is still laid out:
// squeezed to the content width, with a unit's gap between faces.
LayoutTier layoutTier(int answerLength, double contentWidth = 320);
// The slot centres of an answerLength-letter row at rowY, centred on the content width.
std::vector<Point> slotRow(int answerLength, double contentWidth, double rowY);

class Board {
 public:
  static constexpr int tileCount = 12;
  static constexpr int maxAnswerLength = 11;
  static constexpr int startScore = 100;

  // Builds the puzzle's board. The generator is seeded with the puzzle seed for the letters and
  // then from nowSeconds, so later draws (praise, hints) differ from visit to visit. An answer
  // longer than maxAnswerLength characters is cut there (the content check keeps them shorter).
  Board(const std::string& answer, int level, int puzzle, Random& random, std::int64_t nowSeconds,
        double contentWidth, double contentHeight);

  static std::uint64_t puzzleSeed(int level, int puzzle) {
    return static_cast<std::uint64_t>(level * puzzle + level + puzzle);
  }

  // Reading the board. Tiles and slots are numbered from 1.
  int answerLength() const { return static_cast<int>(answer_.size()); }
  const std::string& answerLetter(int slot) const { return answer_[slot - 1]; }
  const std::string& tileLetter(int t) const { return letters_[t - 1]; }  // as the content holds it
  const Tile& tile(int t) const { return tiles_[t - 1]; }
  int slotTile(int slot) const { return slots_[slot - 1]; }  // 0 for an empty slot
  Point slotPosition(int slot) const { return slotPositions_[slot - 1]; }
  Point tilePosition(int t) const;  // where the tile stands now (its slot or its home)
  double tileScale(int t) const;    // placed scale in a slot, 1 at home
  double placedScale() const { return tier_.placedScale; }
  double slotSpacing() const { return tier_.slotSpacing; }
  double slotScale() const { return tier_.slotScale; }
  double answerRowY() const { return answerRowY_; }  // where the slot backgrounds stand
  bool isFree(int t) const { return !tile(t).isPlaced && !tile(t).removed; }
  bool isTappable(int t) const { return !tile(t).removed && !tile(t).locked; }

  int puzzleScore() const { return score_; }
  std::int64_t startTime() const { return startTime_; }
  int hintsThisPuzzle() const { return hints_; }
  // The board's share of counting a hint; coins, the persisted count and analytics are the scene's.
  void countHint() { ++hints_; }

  int firstEmptySlot() const;  // lowest empty slot, 0 when the row is full
  int filledCount() const;
  Verdict check() const;       // the verdict of the row as it stands; changes nothing
  bool isSolved() const { return check() == Verdict::Right; }

  // A tap on tile t (the press-to-activate release).
  TapOutcome activateTile(int t);

  // Hints. None of them changes the puzzle score except through a wrong verdict of reveal.
  ReorderOutcome reorder(Random& random, std::int64_t clockSeconds);
  std::array<bool, tileCount> neededMarks() const;  // the three passes of remove
  bool canRemove() const;
  RemoveOutcome remove(Random& random);  // draws from the generator as it stands
  bool revealAllowed() const { return firstEmptySlot() != 0; }
  RevealOutcome reveal(Random& random, std::int64_t clockSeconds);
  SolveOutcome solve();

  // The board's invariants; an empty string when they all hold, else what is wrong.
  std::string checkInvariants() const;

 private:
  void place(int t, int slot);
  void sendHome(int t);
  Verdict judge();  // check() with its consequence: a wrong verdict costs a point
  std::vector<int> candidates(bool inSlot, const std::array<bool, tileCount>& needed) const;

  std::vector<std::string> answer_;
  std::vector<std::string> letters_;  // tile letters, 12
  std::vector<Tile> tiles_;           // 12
  std::vector<int> slots_;            // n
  std::vector<Point> slotPositions_;  // n
  std::vector<Point> grid_;           // the twelve home places as laid out
  LayoutTier tier_{35, 0.77};
  double answerRowY_ = 0;
  int score_ = startScore;
  std::int64_t startTime_ = 0;
  int hints_ = 0;
};

}  // namespace lm
