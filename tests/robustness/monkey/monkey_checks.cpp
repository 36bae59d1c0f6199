// The monkey's checks, on the JSON the automation state reports.
#include "monkey_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/model/board.h"
#include "tests/support/store_keys.h"

namespace lm {

namespace {

using test::levelKey;

// How a stored value must look in JSON: Flag is a boolean, Whole a number with no fraction, Text a
// string.
enum class Kind { Flag, Whole, Text };

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid. checkStore uses it both ways: as the list of keys that must exist and as the list of keys
// that may.
const std::map<std::string, Kind>& keyKinds() {
  static const std::map<std::string, Kind> kinds = [] {
    std::map<std::string, Kind> k{
        {"sound", Kind::Flag},        {"coins", Kind::Whole},        {"puzzlesCompleted", Kind::Whole},
        {"numWins", Kind::Whole},     {"didReview", Kind::Flag},     {"totalTime", Kind::Whole},
        {"hintsUsed", Kind::Whole},   {"submittedNewsletter", Kind::Flag}, {"numNews", Kind::Whole},
        {"newsTag", Kind::Text},      {"numOpens", Kind::Whole},     {"showedTutorial", Kind::Flag},
        {"vungleDay", Kind::Whole},   {"vungleCount", Kind::Whole},  {"showedContinue", Kind::Whole},
    };
    for (int level = 1; level <= 25; ++level) {
      k[levelKey(level, "PuzzlesCompleted")] = Kind::Whole;
      k[levelKey(level, "Score")] = Kind::Whole;
      k[levelKey(level, "IsUnlocked")] = Kind::Flag;
      k[levelKey(level, "IsCompleted")] = Kind::Flag;
    }
    return k;
  }();
  return kinds;
}

// Accepts 3 and 3.0 alike, negatives included; ranges are left to the callers. The finite test is
// needed because the floor of infinity equals infinity and would pass as whole.
bool isWhole(const nlohmann::json& v) {
  if (v.is_number_integer()) return true;
  return v.is_number_float() && std::isfinite(v.get<double>()) && std::floor(v.get<double>()) == v.get<double>();
}

// Only a missing key or a boolean false counts as unset; a value of another type, even 0, counts
// as set.
bool isSet(const nlohmann::json& store, const std::string& key) {
  auto it = store.find(key);
  return it != store.end() && !(it->is_boolean() && !it->get<bool>());
}

bool near(double a, double b) { return std::abs(a - b) < 1e-3; }

}  // namespace

// Runs from shape to content: keys present, then kinds, then ranges. The order matters, because
// the range checks index the store without looking for the key and call get<double>(), which
// throws on a string.
std::string checkStore(const nlohmann::json& store) {
  if (!store.is_object()) return "the store is not an object";
  // showedContinue may be absent, but when it is there the loop below still requires a whole
  // number.
  for (const auto& [key, kind] : keyKinds())
    if (key != "showedContinue" && !store.contains(key)) return "key " + key + " is missing";
  for (const auto& [key, value] : store.items()) {
    auto it = keyKinds().find(key);
    if (it == keyKinds().end()) return "unknown key " + key + " = " + value.dump();
    switch (it->second) {
      case Kind::Flag:
        if (!value.is_boolean()) return "flag " + key + " holds " + value.dump();
        break;
      case Kind::Whole:
        if (!isWhole(value)) return "number " + key + " holds " + value.dump();
        break;
      case Kind::Text:
        if (!value.is_string()) return "string " + key + " holds " + value.dump();
        break;
    }
  }
  if (store["coins"].get<double>() < 0) return "the stored coin balance is " + store["coins"].dump();
  for (const char* counter : {"numWins", "totalTime", "hintsUsed", "numNews", "numOpens", "vungleCount"})
    if (store[counter].get<double>() < 0) return std::string(counter) + " is " + store[counter].dump();
  // Both ends are allowed: 0 for an untouched level, 40 for one with all its puzzles solved.
  for (int level = 1; level <= 25; ++level) {
    double solved = store[levelKey(level, "PuzzlesCompleted")].get<double>();
    if (solved < 0 || solved > 40) return levelKey(level, "PuzzlesCompleted") + " is " + std::to_string(solved);
  }
  return "";
}

// Expects a store that has passed checkStore, since it reads the level keys without testing for
// them.
std::string checkProgress(const nlohmann::json& progress, const nlohmann::json& store) {
  const double coins = progress["coins"].get<double>();
  if (coins < 0) return "the coin balance is " + progress["coins"].dump();
  // JSON numbers compare by value, so an integer 5 in memory matches a stored 5.0.
  if (store["coins"] != progress["coins"])
    return "coins in memory " + progress["coins"].dump() + ", stored " + store["coins"].dump();
  int solved = 0, score = 0;
  for (int level = 1; level <= 25; ++level) {
    // A completed level counts as 40 whatever its own count says: level 1 completed with 0 stored
    // and level 2 with 7 give 47. The score has no such rule and is summed as stored.
    solved += isSet(store, levelKey(level, "IsCompleted")) ? 40 : store[levelKey(level, "PuzzlesCompleted")].get<int>();
    score += store[levelKey(level, "Score")].get<int>();
  }
  if (progress["puzzlesCompleted"] != solved)
    return "puzzlesCompleted is " + progress["puzzlesCompleted"].dump() + ", the levels add up to " +
           std::to_string(solved);
  if (progress["score"] != score)
    return "score is " + progress["score"].dump() + ", the levels add up to " + std::to_string(score);
  const int level = progress["levelNumber"], puzzle = progress["puzzleNumber"];
  if (level < 1 || level > 25) return "levelNumber is " + std::to_string(level);
  // Unlike the level number, the puzzle number may be 0.
  if (puzzle < 0 || puzzle > 40) return "puzzleNumber is " + std::to_string(puzzle);
  return "";
}

// Sizes are checked before anything is indexed. After that the slots are followed to their tiles,
// then the tiles back to their slots, so a link broken on either side is caught.
std::string checkBoard(const nlohmann::json& board, const Screen& screen, bool settled) {
  // With no board there is nothing to check, so null passes.
  if (board.is_null()) return "";
  const auto& tiles = board["tiles"];
  const auto& slots = board["slots"];
  const auto& letters = board["tileLetters"];
  if (tiles.size() != Board::tileCount || letters.size() != Board::tileCount)
    return "the board has " + std::to_string(tiles.size()) + " tiles and " + std::to_string(letters.size()) +
           " tile letters";
  const std::vector<std::string> answer = splitCharacters(board["answer"].get<std::string>());
  const int n = static_cast<int>(answer.size());
  if (n < 3 || n > Board::maxAnswerLength) return "an answer of " + std::to_string(n) + " characters";
  if (static_cast<int>(slots.size()) != n) return "slots for " + std::to_string(slots.size()) + " letters";

  // Every answer letter is among the tile letters, as often as the answer has it.
  std::vector<std::string> pool;
  // Each match is taken out of the pool, so a repeated letter needs its own tile: "noon" needs two
  // n and two o.
  for (const auto& l : letters) pool.push_back(l.get<std::string>());
  for (const std::string& a : answer) {
    auto it = std::find(pool.begin(), pool.end(), a);
    if (it == pool.end()) return "the answer letter \"" + a + "\" has no tile";
    pool.erase(it);
  }

  const LayoutTier tier = layoutTier(n);
  const double w = screen.width, h = screen.height;
  // Tiles are numbered from 1, so the extra element lets the tile number be the index; element 0
  // stays unused.
  std::vector<int> seen(Board::tileCount + 1, 0);
  for (int s = 1; s <= n; ++s) {
    const int t = slots[s - 1];
    // 0 marks an empty slot. The range check that follows must stay ahead of the uses of t as an
    // index.
    if (t == 0) continue;
    if (t < 1 || t > Board::tileCount) return "slot " + std::to_string(s) + " holds tile " + std::to_string(t);
    if (++seen[t] > 1) return "tile " + std::to_string(t) + " stands in two slots";
    const auto& tile = tiles[t - 1];
    if (!tile["isPlaced"].get<bool>() || tile["answerPosition"] != s)
      return "slot " + std::to_string(s) + " holds tile " + std::to_string(t) + " whose record says " + tile.dump();
  }
  const bool solved = board["solved"].get<bool>();
  for (int t = 1; t <= Board::tileCount; ++t) {
    const auto& tile = tiles[t - 1];
    const std::string id = "tile " + std::to_string(t) + " " + tile.dump();
    if (tile["index"] != t) return id + ": wrong index";
    if (tile["letter"] != shownLetter(letters[t - 1].get<std::string>())) return id + ": shows the wrong letter";
    const bool placed = tile["isPlaced"];
    const int at = tile["answerPosition"];
    if (placed != (at != 0)) return id + ": isPlaced and answerPosition disagree";
    // The range test comes first so that slots is never indexed outside 1 to n.
    if (placed && (at < 1 || at > n || slots[at - 1] != t)) return id + ": its slot does not hold it";
    if (tile["removed"].get<bool>() && placed) return id + ": removed yet placed";
    // A locked tile may stand at home: solve sends every tile home, locked ones too, and may fill
    // the row with others.
    const double x = tile["x"], y = tile["y"];
    if (placed) {
      // The row is centred on the screen: with n = 4, slot 1 lies 1.5 spacings left of the middle
      // and slot 4 the same distance right. At a height of 480, y is 277.
      const double sx = w / 2 + (at - (n + 1) / 2.0) * tier.slotSpacing, sy = 0.575 * h + 1;
      if (!near(x, sx) || !near(y, sy)) return id + ": not at its slot's place";
    } else {
      // Home is a grid of two rows and six columns. On a 320 by 480 screen the rows are at 331.2
      // and 376.2, and the columns run from 47.5 to 272.5 in steps of 45. Any cell is accepted,
      // whichever tile stands there.
      bool row = near(y, 0.69 * h) || near(y, 0.69 * h + 45);
      bool column = false;
      for (int c = 1; c <= 6; ++c) column = column || near(x, w / 2 + 45 * (c - 3.5));
      if (!row || !column) return id + ": at home but off the tile grid";
    }
    // Places are checked on every call, but scale and opacity only when no tween can be changing
    // them and the puzzle is unsolved. A tile at home still drawn at 0.9 fails here.
    if (settled && !solved) {
      const double scale = placed ? tier.placedScale : 1.0;
      if (!near(tile["scale"].get<double>(), scale)) return id + ": scale after every tween has ended";
      const double opacity = tile["removed"].get<bool>() ? 0.25 : 1.0;
      if (!near(tile["opacity"].get<double>(), opacity)) return id + ": opacity";
    }
  }
  if (board["score"].get<int>() > Board::startScore) return "puzzle score " + board["score"].dump();
  if (board["hintsThisPuzzle"].get<int>() < 0) return "hints this puzzle " + board["hintsThisPuzzle"].dump();
  return "";
}

}  // namespace lm
