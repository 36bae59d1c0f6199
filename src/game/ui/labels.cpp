// The accessible labels in words, and how a scene puts them on what it builds.
#include "game/ui/labels.h"

#include "game/model/progress.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/announcements.h"

namespace lm::labels {

namespace {

// Words what a screen reader is told about the game and attaches it to display objects. The
// describe functions each build one Described value and pass it through set, the one place here
// that writes it to the object. The remaining functions are plain text builders without state,
// except say, which hands its text to the engine's announcements.
void set(DisplayObject& obj, Described d) {
  // An unchanged description ends here, so a scene may describe the same object again and again
  // without marking it changed.
  if (obj.described == d) return;
  obj.described = std::move(d);
  obj.markChanged();  // whoever describes the screen looks again, as a window draws again
}

std::string of(int n, int total) { return std::to_string(n) + " of " + std::to_string(total); }

// A price of zero is spoken as a word: 0 gives "free", 50 gives "50 coins".
std::string price(int coins) { return coins == 0 ? "free" : std::to_string(coins) + " coins"; }

}  // namespace

void describe(DisplayObject& obj, std::string name, std::string list, int place) {
  set(obj, Described{Described::As::Item, std::move(name), std::move(list), place, false});
}

void describeHeading(DisplayObject& obj, std::string name) {
  set(obj, Described{Described::As::Heading, std::move(name), "", 0, false});
}

void describeSwitch(DisplayObject& obj, std::string name, bool on) {
  set(obj, Described{Described::As::Switch, std::move(name), "", 0, on});
}

void describeContinue(DisplayObject& obj, std::string name) {
  set(obj, Described{Described::As::Continue, std::move(name), "", 0, false});
}

void describeBackdrop(DisplayObject& obj) { set(obj, Described{Described::As::Backdrop, "", "", 0, false}); }

// The singular is for exactly 1: 0 gives "0 coins", 1 gives "1 coin".
std::string coins(int balance) { return std::to_string(balance) + (balance == 1 ? " coin" : " coins"); }

std::string clue(const std::string& clue) { return "Clue: " + clue; }

std::string puzzleHeading(int level, int puzzle) {
  return "Level " + std::to_string(level) + ", puzzle " + std::to_string(puzzle);
}

std::string slot(int slot, int total, const std::string& letter) {
  return "Slot " + of(slot, total) + ": " + (letter.empty() ? "empty" : letter);
}

// Removal is tested first, so a removed tile never mentions a slot. Locked matters only for a
// placed tile, where it adds "revealed".
std::string tile(const Tile& tile) {
  if (tile.removed) return tile.letter + ", removed";
  if (!tile.isPlaced) return tile.letter;
  const std::string where = "in slot " + std::to_string(tile.answerPosition);
  return tile.letter + (tile.locked ? ", revealed " : ", ") + where;
}

std::string hint(Hint hint) {
  // Indexed by the numeric value of Hint, so these words must stay in the enum's order, starting
  // at zero. A new hint needs its word here too.
  static constexpr const char* names[] = {"Reorder", "Remove", "Reveal", "Solve"};
  return std::string(names[static_cast<int>(hint)]) + ", " + price(hintPrice(hint));
}

std::string openLevel(int level, int solved, int score) {
  return "Level " + std::to_string(level) + ": " + of(solved, Progress::puzzlesPerLevel) + " solved, score " +
         std::to_string(score);
}

// The coin price comes from Progress::packPrice, so the label follows the price when that changes.
std::string lockedLevel(int level, int needed) {
  return "Level " + std::to_string(level) + ", locked: get " + std::to_string(needed) + " correct or " +
         price(Progress::packPrice);
}

std::string placed(const std::string& letter, int slot, int total) { return letter + ", slot " + of(slot, total); }

std::string sentHome(const std::string& letter) { return letter + ", back with the letters"; }

std::string wrongAnswer(const std::string& word) { return word + " is not the answer"; }

std::string rowFull() { return "Every slot is filled: send a letter back first"; }

std::string solved(const std::string& praise, const std::string& word, int score) {
  return praise + " " + word + ". SCORE: " + std::to_string(score);
}

std::string coinsChanged(int before, int after) {
  // The sign picks the wording and the amount is spoken without it: 500 to 450 gives -50, hence
  // "50 coins spent: 450 coins". No change counts as won, with 0.
  const int by = after - before;
  return by >= 0 ? std::to_string(by) + " coins won: " + coins(after)
                 : std::to_string(-by) + " coins spent: " + coins(after);
}

std::string levelUnlocked(int level) { return "LEVEL " + std::to_string(level) + " UNLOCKED!"; }

std::string reordered() { return "Reorder: the letters are shuffled"; }

std::string removed(const std::string& letter) { return "Remove: " + letter + " is taken away"; }

std::string revealed(const std::string& letter, int slot, int total) {
  return "Reveal: " + letter + ", slot " + of(slot, total);
}

void say(Engine& engine, std::string text) { engine.announcements.say(std::move(text)); }

}  // namespace lm::labels
