// The start-up content check: the first violation as the message that stops start-up.
#include "game/model/content.h"

namespace lm {

std::optional<std::string> validateContent(const Content& content, int totalLevels) {
  constexpr int puzzlesPerLevel = 40;
  constexpr std::size_t maxAnswerBytes = 11;
  for (int n = 1; n <= totalLevels; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (i < content.refused.size() && !content.refused[i].empty())
      return "Level " + std::to_string(n) + " cannot be read (" + content.refused[i] + ").";
    if (i >= content.levels.size() || !content.levels[i])
      return "Level " + std::to_string(n) + " does not exist!";
    const LevelTable& table = *content.levels[i];
    for (int p = 1; p <= puzzlesPerLevel; ++p) {
      const std::string where = "Level " + std::to_string(n) + ", puzzle " + std::to_string(p);
      const std::size_t j = static_cast<std::size_t>(p - 1);
      if (j >= table.size() || !table[j].answer || !table[j].clue) return where + " is missing something.";
      // Bytes, not characters: the limit is the one the content's UTF-8 text is held to.
      if (table[j].answer->size() > maxAnswerBytes) return where + " answer > 11 letters.";
    }
  }
  return std::nullopt;
}

}  // namespace lm
