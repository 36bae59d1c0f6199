// Board reading for the script player: which tiles to tap for a right or a wrong answer.
#include "play_moves.h"

#include <set>

namespace lm::play {

// Splits the answer by UTF-8 characters, not bytes, so that entry i matches slot i even with
// accented letters. The text must be valid UTF-8.
std::vector<std::string> answerLetters(const json& board) {
  std::string answer = board.at("answer").get<std::string>();
  std::vector<std::string> out;
  for (size_t i = 0; i < answer.size();) {
    unsigned char c = static_cast<unsigned char>(answer[i]);
    // The first byte tells the length: 0x41 gives 1, 0xC3 gives 2 as 0xC3 >> 5 is 6, and 0xE2
    // gives 3 as 0xE2 >> 4 is 14.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    out.push_back(answer.substr(i, len));
    i += len;
  }
  return out;
}

namespace {

// The board is a snapshot that does not change while taps are planned, so tiles already chosen are
// passed in taken.
bool isFree(const json& board, int tile, const std::set<int>& taken) {
  const json& t = board.at("tiles").at(tile - 1);
  return !taken.count(tile) && !t.at("isPlaced").get<bool>() && !t.at("removed").get<bool>();
}

std::string letterOf(const json& board, int tile) { return board.at("tileLetters").at(tile - 1).get<std::string>(); }

}  // namespace

// Goes through the empty slots in order and picks the lowest-numbered free tile for each. For EGG
// with G on tiles 2 and 5 and E on 7 the result is 7, 2, 5. A slot without a matching tile adds no
// tap.
std::vector<int> rightTaps(const json& board) {
  auto letters = answerLetters(board);
  const json& slots = board.at("slots");
  std::set<int> taken;
  std::vector<int> taps;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (slots.at(i).get<int>() != 0) continue;
    for (int t = 1; t <= 12; ++t) {
      if (isFree(board, t, taken) && letterOf(board, t) == letters[i]) {
        taken.insert(t);
        taps.push_back(t);
        break;
      }
    }
  }
  return taps;
}

// Keeps the right taps except the last. The result is empty when no slot is left to fill or no
// free tile has a different letter.
std::vector<int> wrongTaps(const json& board) {
  auto letters = answerLetters(board);
  std::vector<int> taps = rightTaps(board);
  if (taps.empty()) return {};
  // The last tap fills the last empty slot; swap it for a tile with another letter.
  size_t lastEmpty = 0;
  for (size_t i = 0; i < letters.size(); ++i)
    if (board.at("slots").at(i).get<int>() == 0) lastEmpty = i;
  std::set<int> taken(taps.begin(), taps.end());
  for (int t = 1; t <= 12; ++t) {
    if (isFree(board, t, taken) && letterOf(board, t) != letters[lastEmpty]) {
      taps.back() = t;
      return taps;
    }
  }
  return {};
}

// Sends without reading, so the caller must ask for the state before looking at events.
void tapTiles(GameSession& game, const std::vector<int>& tiles) {
  for (int t : tiles) game.send({{"cmd", "tap"}, {"target", "tile:" + std::to_string(t)}});
}

json solveByTaps(GameSession& game) {
  json st = game.state();
  tapTiles(game, rightTaps(st.at("board")));
  return game.state();
}

// A control without a visible field counts as visible; a hidden or absent one gives null.
json findControl(const json& state, const std::string& target) {
  for (const auto& c : state.at("controls"))
    if (c.at("target") == target && c.value("visible", true)) return c;
  return nullptr;
}

bool hasText(const json& state, const std::string& text) {
  for (const auto& t : state.at("texts"))
    if (t.at("text") == text) return true;
  return false;
}

std::string textStartingWith(const json& state, const std::string& prefix) {
  for (const auto& t : state.at("texts")) {
    std::string s = t.at("text").get<std::string>();
    // Searching backwards from position 0 can match only at the very start of the text.
    if (s.rfind(prefix, 0) == 0) return s;
  }
  return "";
}

}  // namespace lm::play
