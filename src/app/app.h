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
#include "game/build_settings.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/services/http.h"
#include "platform/services/documents_dir.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_leaderboard.h"
#include "platform/services/local_notifications.h"
#include "platform/services/local_reward_video.h"
#include "platform/services/sqlite_store.h"

namespace lm {

class OffscreenTarget;
class SdlWindow;
class SdlRenderer;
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

  // Opens what draws the game: the off-screen target (headless, or for a script's screenshots)
  // and the window. Before start(), since the renderer measures alert text. False when no window
  // can be had (one line on stderr).
  bool openDisplay();
  // Runs the start-up sequence; on a stop, reports it and returns false. Otherwise posts the
  // start event, so that it runs once start-up is over and before the first script command.
  bool start();
  // Everything due now, with the network answers of a headless run waited for.
  void settle();
  // The driver's view of the game and the services around it.
  DriverHooks driverHooks();

  Launch launch;
  DisplayConfig display;
  std::unique_ptr<Clock> clock;
  VirtualClock* virtualClock = nullptr;  // headless only
  std::unique_ptr<EventSink> ownSink;  // when the launch brought none
  EventSink* sink = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<OffscreenTarget> offscreen;  // headless, or a scripted window run: screenshots
  std::unique_ptr<SdlWindow> window;           // window runs
  std::unique_ptr<SdlRenderer> windowRenderer;
  std::unique_ptr<WindowMemory> windowMemory;  // window runs: the window's place across launches
  std::unique_ptr<FolderDocuments> documents;
  std::unique_ptr<SqliteStoreLibrary> storeLibrary;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<LocalLeaderboard> leaderboard;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<AudioService> audio;
  LazyAudio* lazyAudio = nullptr;  // audio, in a window run: warmed up once the first frame is up
  std::unique_ptr<DesktopSystem> system;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<LocalRewardVideo> rewardVideo;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  std::unique_ptr<DesktopMotion> desktopMotion;  // window runs: the desktop's animations setting, asked once
};

}  // namespace lm
