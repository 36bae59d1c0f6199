// Parses the command line into options; every bad value becomes a one-line error.
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/engine/time/clock.h"

namespace lm {

namespace {

// Turns the argument list into a CommandLine. Two early passes answer help and version; then one
// left-to-right pass splits each option from its value, checks it and stores it in Options. The
// first bad argument ends the parse through fail(), so a caller gets either a full set of options
// or one error message. usageText() is written by hand beside the parser, so a new option has to
// be added to both.
constexpr int kMaxScreenSide = 16384;

// Takes a whole decimal number and nothing else: from_chars skips no blanks and accepts no plus
// sign, and ptr == end refuses leftovers, so "12" passes while "12px" and "+12" fail. A number too
// big for 64 bits is reported through ec.
bool parseInt(const std::string& s, std::int64_t& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// not a number. w and h are written only once both sides have passed.
bool parseScreen(const std::string& s, int& w, int& h) {
  std::size_t cross = s.find('x');
  if (cross == std::string::npos) return false;
  std::int64_t a = 0, b = 0;
  if (!parseInt(s.substr(0, cross), a) || !parseInt(s.substr(cross + 1), b)) return false;
  // Checked while still 64 bits wide, so the casts to int below cannot cut anything off.
  if (a < 1 || b < 1 || a > kMaxScreenSide || b > kMaxScreenSide) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Starts from a fresh CommandLine, so options read before the error are not passed on.
CommandLine fail(std::string message) {
  CommandLine cl;
  cl.action = CommandLine::Action::Error;
  cl.error = std::move(message);
  return cl;
}

// Keep this list in step with the branches in parseCommandLine(): a name listed here without a
// branch would be accepted and its value dropped.
bool takesValue(const std::string& name) {
  static const std::array<const char*, 8> withValue = {"--store",    "--device",   "--screen", "--data-dir",
                                                       "--levels",   "--settings", "--clock",  "--script"};
  return std::any_of(withValue.begin(), withValue.end(), [&](const char* n) { return name == n; });
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  // --help and --version answer whatever else is on the line.
  for (const std::string& a : args) {
    if (a == "--help") return {CommandLine::Action::Help, {}, {}};
  }
  // A second pass, so that --help wins over --version in whichever order they stand.
  for (const std::string& a : args) {
    if (a == "--version") return {CommandLine::Action::Version, {}, {}};
  }

  CommandLine cl;
  Options& o = cl.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (name.rfind("--", 0) == 0) {
      // Only the first = splits, so "--data-dir=/a=b" keeps "/a=b" as its value.
      if (std::size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
      }
    }
    if (name == "--headless" || name == "--reduced-motion") {
      if (inlineValue) return fail(name + " takes no value");
      (name == "--headless" ? o.headless : o.reducedMotion) = true;
      continue;
    }
    if (!takesValue(name)) {
      if (name.rfind("-", 0) == 0) return fail("unknown option " + name);
      return fail("unexpected argument " + name);
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // Taken whatever it looks like and skipped by the loop, which is how "--script -" gets its
      // lone dash.
      value = args[++i];
    }
    // Catches both "--store=" and an empty argument after the name.
    if (value.empty()) return fail(name + " needs a value");

    if (name == "--store") {
      if (!findStoreTarget(value)) return fail("--store must be one of " + storeTargetNames() + " (not " + value + ")");
      o.store = value;
    } else if (name == "--device") {
      o.device = value;
    } else if (name == "--screen") {
      if (!parseScreen(value, o.screenWidth, o.screenHeight))
        return fail("--screen must be WIDTHxHEIGHT in pixels (not " + value + ")");
    } else if (name == "--data-dir") {
      o.dataDir = value;
    } else if (name == "--levels") {
      o.levelsDir = value;
    } else if (name == "--settings") {
      o.settingsFile = value;
    } else if (name == "--clock") {
      std::int64_t seconds = 0;
      if (!parseInt(value, seconds) || seconds < 0 || seconds > kLatestUnixSeconds)
        return fail("--clock must be whole seconds since 1970, up to the end of the year 9999 (" +
                    std::to_string(kLatestUnixSeconds) + "), not " + value);
      o.clock = seconds;
    } else if (name == "--script") {
      o.script = value;
    }
  }
  // Tested after the loop so the two options may come in either order; the optional tells a given
  // --clock 0 from none.
  if (o.clock && !o.headless) return fail("--clock needs --headless");
  return cl;
}

std::string usageText() {
  return "usage: lexi-maestro [--store TARGET] [--device MODEL] [--screen WxH]\n"
         "                    [--data-dir DIR] [--levels DIR] [--settings FILE]\n"
         "                    [--headless] [--clock UNIX_SECONDS] [--script FILE|-]\n"
         "                    [--reduced-motion] [--help] [--version]\n"
         "\n"
         "  --store TARGET      " + storeTargetNames(" or ") + " (default " + std::string(defaultStoreTarget.name) + ")\n"
         "  --device MODEL      the device model name the display configuration sees (default Desktop)\n"
         "  --screen WxH        screen size in pixels, portrait (default 640x960)\n"
         "  --data-dir DIR      where the save store and logs live (default: per-user data folder)\n"
         "  --levels DIR        folder of the level files (default: the installed content)\n"
         "  --settings FILE     JSON per-build settings merged over the built-in ones\n"
         "  --headless          no window, no audio; time moves only when the script waits\n"
         "  --clock SECONDS     with --headless: the wall clock at launch, seconds since 1970\n"
         "  --script FILE|-     read automation commands from FILE or standard input\n"
         "  --reduced-motion    less motion: no star burst, fades instead of slides, nothing that\n"
         "                      flashes (a window otherwise follows the desktop's enable-animations)\n"
         "  --help              print this text\n"
         "  --version           print the version\n";
}

}  // namespace lm
