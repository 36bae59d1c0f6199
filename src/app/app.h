// The application: the display configuration, clock, event sink, engine, services, platform and
// game of one run, built from the command line and the resolved paths.
#pragma once
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/config.h"
#include "app/services.h"
#include "game/build_settings.h"
#include "game/game.h"
#include "platform/engine/time/clock.h"
#include "platform/platform.h"
#include "platform/services/http.h"
#include "platform/services/stores/folder_lock.h"

namespace lm {

class OffscreenTarget;
class SdlWindow;
class DesktopSystem;
class DesktopMotion;
class LazyAudio;
class WindowMemory;
struct DriverHooks;

struct Launch {
  Options options;
  std::string dataRoot, levelsDir, dataDir;
  BuildSettings settings;
  std::shared_ptr<std::istream> script;  // set when --script was given
  // A run driven from inside this process (tests, the monkey, benchmarks): the events go to this
  // sink rather than standard output, and the reward videos wait for the driver's commands.
  EventSink* sink = nullptr;
  // The network to use instead of libcurl, made once the engine's queue exists.
  std::function<std::unique_ptr<HttpClient>(EventQueue&, EventSink&)> network;
};

struct App {
  explicit App(Launch launch);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens what shows the game, before start(): a window run's window and its canvas; for every
  // run, the face alerts are drawn in to lay them out with, so that they are laid out as they are
  // drawn (headless, the off-screen canvas itself waits for the first screenshot). Without it a
  // run draws on nothing and measures text by a fixed estimate. False when no window can be had
  // (one line on stderr).
  bool openDisplay();
  // Runs the start-up sequence; on a stop, reports it and returns false. Otherwise posts the
  // start event, so that it runs once start-up is over and before the first script command.
  // A launch on a data folder another game is playing on stops here, before anything is read
  // or written: one line on standard error, in a window an alert, with a script the stopped event.
  bool start();
  // Everything due now, with the network answers of a headless run waited for.
  void settle();
  // The driver's view of the game and the services around it.
  DriverHooks driverHooks();
  // What screenshots are drawn on, made at the first: nullptr in a run that has not opened its
  // display, or when no off-screen renderer can be had.
  OffscreenTarget* offscreenTarget();

  // Members go in reverse order: the services (the window's canvas among them) before the window
  // they draw into, the window's memory before the documents it is kept in.
  Launch launch;
  DisplayConfig display;
  std::unique_ptr<Clock> clock;
  VirtualClock* virtualClock = nullptr;  // headless only
  std::unique_ptr<EventSink> ownSink;  // when the launch brought none
  EventSink* sink = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<OffscreenTarget> offscreen;  // screenshots, from the first on
  std::unique_ptr<SdlWindow> window;           // window runs; its canvas is among the services
  std::unique_ptr<FolderLock> folderLock;  // taken first and let go last: one running game per data folder
  std::string refusal;  // why this launch cannot go on (another game holds the folder), or ""
  Services services;
  LazyAudio* lazyAudio = nullptr;  // services.audio, in a window run: warmed up once the first frame is up
  DesktopSystem* desktop = nullptr;  // services.system
  std::unique_ptr<WindowMemory> windowMemory;  // window runs: the window's place across launches
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  bool displayOpened = false;
  std::unique_ptr<DesktopMotion> desktopMotion;  // window runs: the desktop's animations setting, asked once
};

}  // namespace lm
