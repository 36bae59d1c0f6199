// Keyboard play on the desktop: a letter places the free tile that carries it, Backspace takes
// back the last letter, Enter or Space goes on after a solved puzzle.
#include <string>

#include "game/scenes/puzzle/gameplay.h"
#include "game/services/dwsound.h"
#include "game/scenes/puzzle/gameplay_keys.h"
#include "game/scenes/puzzle/gameplay_visit.h"
#include "platform/engine/engine.h"

namespace lm {

std::string plainKey(const std::string& character) {
  if (character.size() == 1) {
    char c = character[0];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == ' ') return "space";
    return std::string(1, c);
  }
  // Two-byte UTF-8 of U+00C0..U+00FF: the Latin-1 letters with their marks.
  if (character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC3) {
    const unsigned low = static_cast<unsigned char>(character[1]) & 0x3F;
    // U+00C0 + low; upper and lower case share the table, 32 apart, but for the last (ß / ÿ).
    static constexpr const char* table = "aaaaaaaceeeeiiiidnooooo ouuuuyts";
    const char plain = low == 0x3F ? 'y' : table[low & 0x1F];
    if (plain != ' ') return std::string(1, plain);
  }
  return character;
}

int tileForKey(const Board& board, const std::string& key) {
  for (int t = 1; t <= Board::tileCount; ++t)
    if (board.isFree(t) && !board.tile(t).locked && plainKey(board.tileLetter(t)) == key) return t;
  return 0;
}

int tileForBackspace(const Board& board) {
  for (int s = board.answerLength(); s >= 1; --s) {
    int t = board.slotTile(s);
    if (t != 0 && board.isTappable(t)) return t;
  }
  return 0;
}

bool GameplayScene::key(const KeyEvent& ev) {
  // An alert on screen has the keyboard; and keys act as they go down, like a tap's release.
  if (!visit_ || ctx_.engine.alerts.active() || !ev.down) return false;
  const std::string& name = ev.name;
  if (visit_->solved) {
    if (name != "enter" && name != "space") return false;
    ctx_.dwsound.playSound(ctx_.sounds.clack);
    continueOn();
    return true;
  }
  if (name == "backspace") {
    if (int t = tileForBackspace(visit_->board)) activateTile(t);
    return true;
  }
  if (int t = tileForKey(visit_->board, name)) {
    activateTile(t);
    return true;
  }
  return name.size() == 1;  // a letter with no free tile does nothing, like a tap on nothing
}

}  // namespace lm
