// Reminder text from the player's progress.
#include "game/model/reminders.h"

namespace lm {

std::string reminderText(int p, int totalLevels, const std::function<bool(int)>& isLevelUnlocked,
                         const std::function<bool(int)>& getIsCompleted) {
  int needed = 30 - (p % 30);  // 1..30
  int level = p / 30 + 2;      // the level that many more solved puzzles open
  if (level > totalLevels || isLevelUnlocked(level) || getIsCompleted(level))
    return "Don't forget to exercise your brain every day!";
  return "Complete " + std::to_string(needed) + " more puzzles to unlock the next level!";
}

}  // namespace lm
