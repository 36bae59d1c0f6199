// One level file's text as its table of puzzles, apart from where the text was read from.
#pragma once
#include <string_view>

#include "game/model/content.h"

namespace lm {

// One puzzle a line: answer TAB clue (the clue keeps any further tabs). Lines end in LF or CRLF;
// a leading byte-order mark is dropped; an empty field is absent; a final line end does not start
// one more line, so an empty text is an empty table.
LevelTable parseLevelFile(std::string_view text);

}  // namespace lm
