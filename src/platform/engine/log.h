// The program's one log: what a player never sees but whoever runs or packages the game may want
// to know (a damaged save set aside, no audio device, an image missing). Each line goes to
// standard error behind the program's name, so it can be told from other programs' output.
#pragma once
#include <sstream>
#include <string>

namespace lm {

class Log {
 public:
  static constexpr const char* prefix = "lexi-maestro: ";
  // One line, its parts written as a stream would; whole even when threads log at once.
  template <class... Parts>
  static void warn(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    write(line.str());
  }
  // A quiet log drops every line: in-process tests provoke one fault after another on purpose.
  static void setQuiet(bool quiet);

 private:
  static void write(const std::string& line);
};

}  // namespace lm
