// Script lines read through the stream's buffer, a byte at a time, never more than the cap held.
#include "platform/automation/script_lines.h"

namespace lm {

std::optional<ScriptLine> readScriptLine(std::istream& in, std::size_t maxBytes) {
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return std::nullopt;
  ScriptLine line;
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!any) return std::nullopt;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.tooLong) continue;  // the rest of an overlong line is skipped, not kept
    if (line.text.size() >= maxBytes) {
      line.tooLong = true;
      std::string().swap(line.text);
      continue;
    }
    line.text.push_back(static_cast<char>(c));
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

std::string tooLongMessage(std::size_t maxBytes) {
  return "longer than " + std::to_string(maxBytes) + " bytes; skipped";
}

}  // namespace lm
