// Parser of the level files' tab-separated text.
#include "game/model/level_file.h"

namespace lm {

namespace {

std::optional<std::string> field(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

}  // namespace

// A file edited on another system may carry a byte-order mark and CR line ends; neither is content.
LevelTable parseLevelFile(std::string_view text) {
  static constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  LevelTable table;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    PuzzleEntry entry;
    entry.line = lineNumber;
    std::size_t tab = line.find('\t');
    entry.answer = field(line.substr(0, tab));
    if (tab != std::string_view::npos) entry.clue = field(line.substr(tab + 1));
    table.push_back(std::move(entry));
  }
  return table;
}

}  // namespace lm
