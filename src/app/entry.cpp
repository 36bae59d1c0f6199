// Turns the command line into a launch: usage and version, paths, the documents folder, the
// per-build settings and the script; then builds the app and runs it.
#include "app/entry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "app/paths.h"
#include "app/run_modes.h"
#include "platform/engine/log.h"
#include "platform/services/outside_files.h"

namespace lm {

namespace {

int usageError(const std::string& message) {
  Log::warn(message);
  std::fputs(usageText().c_str(), stderr);  // the help, not a log line
  return 2;
}

int startError(const std::string& message, int status) {
  Log::warn(message);
  return status;
}

}  // namespace

int runGame(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine cl = parseCommandLine(args);
  switch (cl.action) {
    case CommandLine::Action::Error: return usageError(cl.error);
    case CommandLine::Action::Help: std::fputs(usageText().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("lexi-maestro %s\n", LM_VERSION); return 0;
    case CommandLine::Action::Run: break;
  }

  Launch launch;
  launch.options = cl.options;
  const Options& o = launch.options;
  launch.dataRoot = findDataRoot(executableDir());
  launch.levelsDir = o.levelsDir.value_or(launch.dataRoot + "/levels");

  std::string error;
  if (o.dataDir) {
    if (!makeDirectories(*o.dataDir, &error)) return usageError("--data-dir: " + error);
    launch.dataDir = *o.dataDir;
  } else {
    launch.dataDir = defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (launch.dataDir.empty()) return startError("no HOME to keep the saved game in; give --data-dir", 1);
    if (!makeDirectories(launch.dataDir, &error)) return startError(error, 1);
  }

  if (!launch.settings.mergeFile(launch.dataRoot + "/settings.json", &error))
    return startError("built-in settings: " + error, 1);
  if (o.settingsFile && !launch.settings.mergeFile(*o.settingsFile, &error))
    return startError("--settings " + *o.settingsFile + ": " + error, 2);

  if (o.script) {
    if (*o.script == "-") {
      launch.script = std::shared_ptr<std::istream>(&std::cin, [](std::istream*) {});
    } else {
      // Read whole and at once, as a regular file of a script's size: a folder would run an empty
      // script, a FIFO would wait for a writer, and a link to /dev/zero would never end.
      std::error_code ec;
      if (std::filesystem::is_directory(*o.script, ec))
        return usageError("--script: " + *o.script + " is a folder, not a script file");
      const FileRead file = readRegularFile(*o.script, maxScriptFileBytes);
      if (!file.bytes) return usageError("--script: cannot read " + *o.script + ": " + file.why);
      launch.script = std::make_shared<std::istringstream>(*file.bytes);
    }
  }

  auto app = std::make_unique<App>(std::move(launch));
  if (!app->openDisplay() || !app->start()) return 1;
  return o.headless ? runHeadless(*app) : runWindow(*app);
}

}  // namespace lm
