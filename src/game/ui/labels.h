// The accessible labels: what each control and text of the screens is called for a player who
// cannot see them, and what the game says aloud as play goes on, in the game's own words. The
// scenes put them on their display objects; whoever describes the screen only reads them.
#pragma once
#include <string>

#include "game/model/board_hintbar.h"
#include "platform/engine/scene/display.h"

namespace lm {

class Engine;

namespace labels {

// The lists of the screens, as they are announced.
inline constexpr const char* answerList = "Answer";
inline constexpr const char* lettersList = "Letters";
inline constexpr const char* hintsList = "Hints";
inline constexpr const char* levelsList = "Levels";

// Marks obj to be described: an item (a control by its name; a text by its own words unless it
// is given a name), the screen's heading, a switch, the touch-anywhere control, a backdrop that
// hides what lies beneath it. Changing a description marks obj changed, as a drawn property does.
void describe(DisplayObject& obj, std::string name = "", std::string list = "", int place = 0);
void describeHeading(DisplayObject& obj, std::string name = "");
void describeSwitch(DisplayObject& obj, std::string name, bool on);
void describeContinue(DisplayObject& obj, std::string name = "Continue");
void describeBackdrop(DisplayObject& obj);

// Names.
std::string coins(int balance);                        // "500 coins"
std::string clue(const std::string& clue);             // "Clue: ..."
std::string puzzleHeading(int level, int puzzle);      // "Level 1, puzzle 3"
// "Slot 3 of 7: R", or "Slot 3 of 7: empty".
std::string slot(int slot, int of, const std::string& letter);
// A tile by its letter and where it is: "R", "R, in slot 3", "R, revealed in slot 3", "R, removed".
std::string tile(const Tile& tile);
std::string hint(Hint hint);                           // "Reorder, free", "Reveal, 50 coins"
std::string openLevel(int level, int solved, int score);  // "Level 3: 12 of 40 solved, score 1180"
std::string lockedLevel(int level, int needed);        // "Level 5, locked: get 120 correct or 500 coins"

// Said aloud.
std::string placed(const std::string& letter, int slot, int of);  // "R, slot 3 of 7"
std::string sentHome(const std::string& letter);                   // "R, back with the letters"
std::string wrongAnswer(const std::string& word);                  // "TRACE is not the answer"
std::string rowFull();                                 // a letter tapped with every slot filled
std::string solved(const std::string& praise, const std::string& word, int score);
std::string coinsChanged(int before, int after);       // "10 coins won: 510 coins", "50 coins spent: 450 coins"
std::string levelUnlocked(int level);                  // "LEVEL 2 UNLOCKED!"
std::string reordered();                               // "Reorder: the letters are shuffled"
std::string removed(const std::string& letter);        // "Remove: R is taken away"
std::string revealed(const std::string& letter, int slot, int of);  // "Reveal: R, slot 2 of 5"

// Says text through the engine's announcements.
void say(Engine& engine, std::string text);

}  // namespace labels
}  // namespace lm
