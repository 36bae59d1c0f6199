// Reading a script line by line with a cap on a line's length, so that a pipe or file that never
// sends a newline cannot grow the game's memory without limit.
#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace lm {

struct ScriptLine {
  std::string text;      // without its end of line ("\n" or "\r\n")
  bool tooLong = false;  // longer than the cap: read to its end and dropped, text left empty
};

// The next line, or nothing at the end of the input (a last line without a newline counts).
std::optional<ScriptLine> readScriptLine(std::istream& in, std::size_t maxBytes);

// What the driver reports of a line that was too long.
std::string tooLongMessage(std::size_t maxBytes);

}  // namespace lm
