// The text of the reminder notifications scheduled when the game goes to the background.
#pragma once
#include <functional>
#include <string>

namespace lm {

// p: puzzles solved over all levels; T: number of levels. The count text names how many more
// solved puzzles open the next level, unless that level does not exist or is already open early
// or completed, when the generic text is used.
std::string reminderText(int p, int totalLevels, const std::function<bool(int)>& isLevelUnlocked,
                         const std::function<bool(int)>& getIsCompleted);

// Seconds from the suspend: 3, 7 and 14 days.
inline constexpr double reminderDelays[3] = {259200, 604800, 1209600};
inline constexpr const char* reminderSound = "sounds/right.wav";

}  // namespace lm
