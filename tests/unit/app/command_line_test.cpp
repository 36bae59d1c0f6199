// The command-line parser: accepted forms, defaults, and every kind of bad value.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace lm {
namespace {

using Action = CommandLine::Action;

// With no arguments the parser still answers Run. The optional values stay unset instead of taking
// a default, so the caller can tell "not given" from any value.
TEST(CommandLine, DefaultsMatchTheDocumentedOnes) {
  CommandLine cl = parseCommandLine({});
  ASSERT_EQ(cl.action, Action::Run);
  EXPECT_EQ(cl.options.store, "none");
  EXPECT_EQ(cl.options.device, "Desktop");
  EXPECT_EQ(cl.options.screenWidth, 640);
  EXPECT_EQ(cl.options.screenHeight, 960);
  EXPECT_FALSE(cl.options.headless);
  EXPECT_FALSE(cl.options.reducedMotion);
  EXPECT_FALSE(cl.options.clock || cl.options.script || cl.options.dataDir || cl.options.levelsDir ||
               cl.options.settingsFile);
}

// Mixes both spellings, "--store google" and "--device=iPhone5", with flags that take no value. A
// lone "-" after --script has to be taken as its value, not as an option.
TEST(CommandLine, ReadsEveryOption) {
  CommandLine cl = parseCommandLine({"--store", "google", "--device=iPhone5", "--screen", "640x1136", "--data-dir",
                                     "/d", "--levels", "/l", "--settings", "s.json", "--headless", "--clock",
                                     "1700000000", "--script", "-", "--reduced-motion"});
  ASSERT_EQ(cl.action, Action::Run) << cl.error;
  const Options& o = cl.options;
  EXPECT_EQ(o.store, "google");
  EXPECT_EQ(o.device, "iPhone5");
  EXPECT_EQ(o.screenWidth, 640);
  EXPECT_EQ(o.screenHeight, 1136);
  // An optional compared with a plain value is equal only when it is set, so these lines also
  // check that the option was stored.
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.levelsDir, "/l");
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.clock, 1700000000);
  EXPECT_EQ(o.script, "-");
  EXPECT_TRUE(o.reducedMotion);
}

// Both ends are inclusive; one second more, 253402300800, is among the errors below.
TEST(CommandLine, TheClockRunsFrom1970ToTheEndOfTheYear9999) {
  for (const char* edge : {"0", "253402300799"}) {
    CommandLine cl = parseCommandLine({"--headless", "--clock", edge});
    // Stops the test on an error, since the next line reads the optional clock, which must hold a
    // value.
    ASSERT_EQ(cl.action, Action::Run) << edge << ": " << cl.error;
    EXPECT_EQ(std::to_string(*cl.options.clock), edge);
  }
}

TEST(CommandLine, LastValueOfARepeatedOptionWins) {
  CommandLine cl = parseCommandLine({"--store", "apple", "--store", "nook"});
  EXPECT_EQ(cl.options.store, "nook");
}

// Bad arguments come before the flag here, so the parser may not give up at the first problem:
// "--bogus" alone is an error, yet "--bogus --help" is Help.
TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  EXPECT_EQ(parseCommandLine({"--help"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"--bogus", "--help"}).action, Action::Help);
  EXPECT_EQ(parseCommandLine({"--version"}).action, Action::Version);
  EXPECT_EQ(parseCommandLine({"--store", "x", "--version"}).action, Action::Version);
}

TEST(CommandLine, BadInputIsAnErrorNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Each row pairs the arguments with a text the message must contain: the option at fault, the
  // rejected value, or the option that is missing. The rows with a bad clock value also pass
  // --headless, because --clock without it is an error of its own and would hide the one meant.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"play"}, "play"},
      {{"--store"}, "--store"},
      {{"--store", "ios"}, "ios"},
      {{"--store="}, "--store"},
      {{"--screen", "640"}, "--screen"},
      {{"--screen", "640x"}, "--screen"},
      {{"--screen", "0x960"}, "--screen"},
      {{"--screen", "-640x960"}, "--screen"},
      {{"--screen", "640x960px"}, "--screen"},
      {{"--screen", "99999x960"}, "--screen"},
      {{"--headless", "--clock", "soon"}, "--clock"},
      {{"--headless", "--clock", "-5"}, "--clock"},
      {{"--headless", "--clock", "12.5"}, "--clock"},
      {{"--headless", "--clock", "9223372036854775807"}, "--clock"},  // would overflow the clock's arithmetic
      {{"--headless", "--clock", "253402300800"}, "--clock"},          // the first second of the year 10000
      {{"--clock", "1700000000"}, "--headless"},
      {{"--headless=yes"}, "--headless"},
      {{"--reduced-motion=no"}, "--reduced-motion"},
      {{"--script"}, "--script"},
      {{"--device", ""}, "--device"},
  };
  for (const Case& c : cases) {
    CommandLine cl = parseCommandLine(c.args);
    // Only the first argument labels a failure, so rows that begin alike, such as those for
    // --screen, are told apart by the message printed with it.
    std::string shown = c.args.empty() ? "" : c.args.front();
    EXPECT_EQ(cl.action, Action::Error) << shown;
    EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << shown << ": " << cl.error;
    EXPECT_EQ(cl.error.find('\n'), std::string::npos) << "one line: " << cl.error;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  std::string usage = usageText();
  // Kept by hand: a new option has to be added to this list before the test can notice that the
  // usage text lacks it.
  for (const char* name : {"--store", "--device", "--screen", "--data-dir", "--levels", "--settings", "--headless",
                           "--clock", "--script", "--reduced-motion", "--help", "--version"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace lm
