// The damaged and hostile documents folders the damage test launches the game on: what is
// planted, how the fault goes away (if it can), and what the faulty launch must start from.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/storage.h"
#include "tests/support/small_disk.h"

namespace lm {

// Where a fault is planted: the disk (for the cases that need one), the store target, the data
// folder and a folder beside it, outside the game's reach, for what links point at.
struct Planting {
  test::SmallDisk* disk = nullptr;
  std::string store, dir, outside;
};

struct Fault {
  const char* name = "";
  bool needsDisk = false;  // a mount of its own (root): read-only or full from the first launch
  bool played = false;     // a game was played and saved (one win) before the fault
  bool asPlayer = false;   // the faulty launch runs as a player, not root (whom no file mode stops)
  const char* only = nullptr;  // the one back-end the fault can happen on; nullptr for both
  std::function<void(Planting&)> plant = {};  // before the faulty launch
  std::function<void(Planting&)> clear = {};  // after a first win on the faulty store: the fault goes away
  int coins = 500;  // at the start of the faulty launch
  int solved = 0;   // level 1's puzzles solved then
  bool soundOn = true;
  bool setAside = false;  // by the end, the store was renamed *.damaged-1 beside itself
  std::function<void(Planting&)> verify = {};  // at the end: what must still hold outside the game
};

const std::vector<Fault>& damagedStoreFaults();

std::string databaseName(const std::string& store);  // the save's file name in the data folder
// Values put into the saved game through the game's own store module, as a hand edit would.
void editSavedStore(const std::string& store, const std::string& dir,
                    const std::vector<std::pair<std::string, Value>>& values);

}  // namespace lm
