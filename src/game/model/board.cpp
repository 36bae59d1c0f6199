// The board's set-up, its letters, tile taps and the answer check.
#include "game/model/board.h"

#include <algorithm>

#include "game/model/utility.h"
#include "platform/engine/text/utf8.h"

namespace lm {

// Sets out a puzzle as a row of answer slots and a grid of twelve tiles, then plays taps on it.
// The constructor splits the answer into characters, fills up with drawn letters, shuffles them
// and lays out slots and tiles. After that activateTile moves a tile between its home and the
// first empty slot, and judges the row after each placement. Tiles and slots are numbered from 1,
// and 0 stands for none. A placement is recorded twice, in slots_ and in the tile, so both must
// change together; checkInvariants tests that they agree.
std::vector<std::string> splitCharacters(const std::string& text) {
  std::vector<std::string> out;
  // Read as the tiles draw it: a byte that starts no well-formed character is one of its own.
  for (std::size_t i = 0; i < text.size();) {
    // The length is in bytes, so "né" gives two entries from three bytes.
    const std::size_t len = utf8At(text, i).length;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

// Handles one-byte a to z and the two-byte letters behind lead byte C3; everything else comes back
// unchanged.
std::string shownLetter(const std::string& c) {
  if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z') return std::string(1, static_cast<char>(c[0] - 'a' + 'A'));
  if (c.size() == 2 && static_cast<unsigned char>(c[0]) == 0xC3) {
    // U+00E0..U+00FE are the Latin-1 lower-case letters (bar U+00F7, the division sign);
    // their capitals sit 0x20 lower, still behind the same lead byte.
    const auto second = static_cast<unsigned char>(c[1]);
    // For example é, C3 A9, becomes É, C3 89. The range stops at BE because the capital of ÿ, C3
    // BF, is not 0x20 below it.
    if (second >= 0xA0 && second <= 0xBE && second != 0xB7) {
      std::string up = c;
      up[1] = static_cast<char>(second - 0x20);
      return up;
    }
  }
  return c;
}

std::string tapSoundName(int index) { return "tap" + std::to_string(index); }

// Up to 11 letters the sizes are fixed steps. Beyond that the spacing shrinks to fit the width: 12
// letters in 320 units get (320 - 1) / 12, about 26.6, and the scales shrink with it so that
// neighbours keep their gap.
LayoutTier layoutTier(int n, double contentWidth) {
  if (n <= 8) return {35, 0.77};
  if (n == 9) return {32, 0.75};
  if (n == 10) return {30, 0.7};
  if (n == 11) return {29, 0.7};
  constexpr double gap = 1;
  const double spacing = std::min(29.0, (contentWidth - gap) / n);
  return {spacing, std::min(0.7, (spacing - gap) / tileFaceWidth), std::min(1.0, (spacing - gap) / slotFaceWidth)};
}

std::vector<Point> slotRow(int n, double contentWidth, double rowY) {
  const double spacing = layoutTier(n, contentWidth).slotSpacing;
  std::vector<Point> row;
  // Centres the row: 4 slots at spacing 35 in a width of 320 stand at 107.5, 142.5, 177.5 and
  // 212.5. Dividing by 2.0 keeps the half step that an even count needs.
  for (int i = 1; i <= n; ++i) row.push_back({contentWidth / 2 + (i - (n + 1) / 2.0) * spacing, rowY});
  return row;
}

Board::Board(const std::string& answer, int level, int puzzle, Random& random, std::int64_t nowSeconds,
             double w, double h)
    : answer_(splitCharacters(answer)), startTime_(nowSeconds) {
  // Cut before the length is read, so slots, layout and letters all agree on the shortened answer.
  if (answer_.size() > static_cast<std::size_t>(maxAnswerLength)) answer_.resize(maxAnswerLength);
  const int n = answerLength();

  letters_ = answer_;
  // Seeded by level and puzzle, so a puzzle draws the same extra letters and the same shuffle on
  // each visit. Adding, dropping or reordering a draw before the reseed below would change the
  // boards.
  random.setSeed(puzzleSeed(level, puzzle));
  for (int i = n + 1; i <= tileCount; ++i) letters_.push_back(getLetter(random));
  shufflePuzzle(letters_, random);
  // The generator belongs to the caller; reseeding it from the time keeps later draws from
  // repeating with the puzzle.
  random.setSeed(static_cast<std::uint64_t>(nowSeconds));

  tier_ = layoutTier(n, w);
  answerRowY_ = 0.575 * h;
  slots_.assign(static_cast<std::size_t>(n), 0);
  slotPositions_ = slotRow(n, w, answerRowY_ + 1);

  for (int t = 1; t <= tileCount; ++t) {
    // Tiles 1 to 6 form the first row and 7 to 12 the second. In a width of 320 the columns run
    // from 47.5 to 272.5, centred on 160.
    const int column = t <= 6 ? t : t - 6;
    grid_.push_back({w / 2 + 45 * (column - 3.5), t <= 6 ? 0.69 * h : 0.69 * h + 45});
    Tile tile;
    tile.letterPosition = t;
    // Only the letter on show is capitalised; letters_ keeps the characters as the answer spells
    // them.
    tile.letter = shownLetter(letters_[static_cast<std::size_t>(t - 1)]);
    tile.home = grid_.back();
    tiles_.push_back(tile);
  }
}

Point Board::tilePosition(int t) const {
  const Tile& tl = tile(t);
  return tl.isPlaced ? slotPosition(tl.answerPosition) : tl.home;
}

double Board::tileScale(int t) const { return tile(t).isPlaced ? tier_.placedScale : 1.0; }

// Searches from the left, so a gap left by a tile sent home is filled before the slots after it.
// Returns 0 when the row is full.
int Board::firstEmptySlot() const {
  for (int s = 1; s <= answerLength(); ++s)
    if (slotTile(s) == 0) return s;
  return 0;
}

int Board::filledCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](int t) { return t != 0; }));
}

// Gives no verdict while a slot is empty. Letters are compared, not tile numbers, so two tiles
// with the same letter can stand in for each other.
Verdict Board::check() const {
  int right = 0;
  for (int s = 1; s <= answerLength(); ++s) {
    const int t = slotTile(s);
    if (t == 0) return Verdict::None;
    if (tileLetter(t) == answerLetter(s)) ++right;
  }
  return right == answerLength() ? Verdict::Right : Verdict::Wrong;
}

// Unlike check(), this costs a point for a wrong row, so it belongs after a placement and not in a
// mere query.
Verdict Board::judge() {
  const Verdict v = check();
  if (v == Verdict::Wrong) --score_;
  return v;
}

// Expects a tile at home and an empty slot, both in range; activateTile sees to that first.
void Board::place(int t, int slot) {
  Tile& tl = tiles_[static_cast<std::size_t>(t - 1)];
  tl.isPlaced = true;
  tl.answerPosition = slot;
  slots_[static_cast<std::size_t>(slot - 1)] = t;
}

void Board::sendHome(int t) {
  Tile& tl = tiles_[static_cast<std::size_t>(t - 1)];
  // The slot is freed while answerPosition still names it; clearing the tile first would lose the
  // index.
  if (tl.isPlaced) slots_[static_cast<std::size_t>(tl.answerPosition - 1)] = 0;
  tl.isPlaced = false;
  tl.answerPosition = 0;
}

TapOutcome Board::activateTile(int t) {
  TapOutcome out;
  out.tile = t;
  if (t < 1 || t > tileCount || !isTappable(t)) return out;
  if (tile(t).isPlaced) {
    out.kind = TapKind::SentHome;
    out.sound = 0;
    // Read before sendHome() resets it to 0.
    out.slot = tile(t).answerPosition;
    out.hideWrongBar = true;
    sendHome(t);
    return out;
  }
  const int s = firstEmptySlot();
  // Counts the tiles already in the row, before this one: the first placement gives 1, and from
  // the seventh on it stays at 7.
  out.sound = std::min(filledCount(), 6) + 1;
  if (s == 0) {
    out.kind = TapKind::RowFull;
    return out;
  }
  out.kind = TapKind::Placed;
  out.slot = s;
  place(t, s);
  out.verdict = judge();
  return out;
}

// Returns the first broken rule it finds, or an empty string when all hold. The table sizes come
// first because the later steps index by them.
std::string Board::checkInvariants() const {
  const int n = answerLength();
  if (letters_.size() != tileCount || tiles_.size() != tileCount) return "the board does not hold 12 tiles";
  if (slots_.size() != static_cast<std::size_t>(n)) return "slot table length differs from the answer";
  std::vector<int> seen(tileCount + 1, 0);
  for (int s = 1; s <= n; ++s) {
    const int t = slotTile(s);
    if (t == 0) continue;
    // Must precede the next line, which uses the tile number as an index into seen.
    if (t < 0 || t > tileCount) return "slot " + std::to_string(s) + " holds no valid tile";
    if (++seen[static_cast<std::size_t>(t)] > 1) return "tile " + std::to_string(t) + " stands in two slots";
    if (!tile(t).isPlaced || tile(t).answerPosition != s)
      return "slot " + std::to_string(s) + " holds tile " + std::to_string(t) + ", which does not know it";
  }
  for (int t = 1; t <= tileCount; ++t) {
    const Tile& tl = tile(t);
    const std::string name = "tile " + std::to_string(t);
    if (tl.letterPosition != t) return name + " has letterPosition " + std::to_string(tl.letterPosition);
    if (tl.letter != shownLetter(tileLetter(t))) return name + " shows the wrong letter";
    // The converse of the slot loop above: that one starts from the slots and would miss a tile
    // that claims a slot which does not hold it.
    if (tl.isPlaced && (tl.answerPosition < 1 || tl.answerPosition > n || slotTile(tl.answerPosition) != t))
      return name + " is placed but no slot holds it";
    if (!tl.isPlaced && tl.answerPosition != 0) return name + " is at home with an answer position";
    if (tl.removed && tl.isPlaced) return name + " is removed but stands in a slot";
  }
  // Reorder only permutes home places, so together they are still the grid.
  auto key = [](Point p) { return std::pair(p.x, p.y); };
  std::vector<std::pair<double, double>> homes, grid;
  for (const Tile& tl : tiles_) homes.push_back(key(tl.home));
  for (Point p : grid_) grid.push_back(key(p));
  // Sorting makes the comparison blind to order. Exact equality of doubles works because the homes
  // start as copies of the grid points.
  std::sort(homes.begin(), homes.end());
  std::sort(grid.begin(), grid.end());
  if (homes != grid) return "the home positions are no longer the tile grid";
  // Every answer letter, as often as the answer has it, on a tile that is not removed.
  for (int i = 1; i <= n; ++i) {
    const std::string& c = answerLetter(i);
    // A letter that occurs twice in the answer needs two tiles; an extra letter that happens to
    // match counts as well.
    const auto wanted = std::count(answer_.begin(), answer_.end(), c);
    long have = 0;
    for (int t = 1; t <= tileCount; ++t) have += (tileLetter(t) == c && !tile(t).removed) ? 1 : 0;
    if (have < wanted) return "answer letter \"" + c + "\" is short of tiles that are not removed";
  }
  return {};
}

}  // namespace lm
