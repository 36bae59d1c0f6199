// Builds one run of the game: display, clock, sink, engine, services, platform, game.
#include "app/app.h"

#include <cstdio>
#include <string>

#include "app/lazy_audio.h"
#include "app/lazy_http.h"
#include "app/link_alert.h"
#include "game/ui/charsets.h"
#include "platform/automation/driver.h"
#include "platform/automation/json_lines_sink.h"
#include "platform/backends/desktop/desktop_motion.h"
#include "platform/backends/desktop/desktop_system.h"
#include "platform/backends/desktop/window_memory.h"
#include "platform/backends/null/null_audio.h"
#include "platform/backends/sdl/offscreen_target.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/engine/log.h"

namespace lm {

namespace {

// The bulletin request gives up after the build's newsTimeoutMs (checked when it was merged).
HttpLimits httpLimits(const BuildSettings& settings, const std::string& store) {
  HttpLimits limits;
  if (auto ms = settings.get("newsTimeoutMs", store)) limits.timeoutMs = std::stol(*ms);
  return limits;
}

}  // namespace

App::App(Launch l) : launch(std::move(l)) {
  const Options& o = launch.options;
  display = chooseDisplay(o.device, o.screenWidth, o.screenHeight);
  if (o.headless) {
    auto vc = std::make_unique<VirtualClock>(o.clock ? *o.clock : RealClock().unixSeconds());
    virtualClock = vc.get();
    clock = std::move(vc);
  } else {
    clock = std::make_unique<RealClock>();
  }
  if (launch.sink) {
    sink = launch.sink;
  } else {
    if (launch.script)
      ownSink = std::make_unique<JsonLinesSink>(stdout);
    else
      ownSink = std::make_unique<NullEventSink>();
    sink = ownSink.get();
  }

  engine = std::make_unique<Engine>(*clock, *sink, DeviceFacts{o.store, o.device, o.screenWidth, o.screenHeight},
                                    display.width, display.height);
  engine->charsets.dataRoot = launch.dataRoot;
  engine->reducedMotion = o.reducedMotion;

  documents = std::make_unique<FolderDocuments>(launch.dataDir);
  storeLibrary = std::make_unique<SqliteStoreLibrary>(*documents);
  notifications = std::make_unique<LocalNotifications>(*sink, *documents);
  leaderboard = std::make_unique<LocalLeaderboard>(*sink, *documents);
  analytics = std::make_unique<LocalAnalytics>(*sink, *documents);
  if (o.headless)
    audio = std::make_unique<NullAudio>(*sink);
  else
    audio = std::make_unique<LazyAudio>(*sink, *clock, engine->timers, launch.dataRoot, display.audioRate);
  lazyAudio = dynamic_cast<LazyAudio*>(audio.get());
  system = std::make_unique<DesktopSystem>(*sink, engine->queue, o.headless);
  if (launch.network)
    http = launch.network(engine->queue, *sink);
  else
    http = std::make_unique<LazyHttp>(engine->queue, *sink, httpLimits(launch.settings, o.store));
  const bool driven = launch.script != nullptr || launch.sink != nullptr;
  rewardVideo = std::make_unique<LocalRewardVideo>(*engine, *sink, !o.headless, driven,
                                                   PlaceholderCharsets{charset::CubanoWhite20, charset::CubanoWhiteLevel,
                                                                       charset::CubanoWhiteSmall});

  platform = std::make_unique<Platform>(Platform{*engine, *audio, *audio, *system, *notifications, *leaderboard,
                                                 *analytics, *rewardVideo, *http, launch.settings, *storeLibrary,
                                                 *documents, launch.dataRoot, launch.levelsDir});
  game = std::make_unique<Game>(*platform);
  // Headless, the system's suspend (the back key's "Quit") comes back as the suspend event, later;
  // a window run minimises instead and the window host delivers it.
  system->onSuspendRequest = [this] { engine->queue.post([this] { game->lifecycle(LifecycleEvent::Suspend); }); };
  system->after = [this](double ms, std::function<void()> fn) { engine->after(ms, std::move(fn)); };
  // Only window runs hand addresses on; the alert then says when nothing could open one.
  system->onNotOpened = [this](const std::string& address) { showNotOpened(engine->alerts, address); };
}

App::~App() = default;

bool App::openDisplay() {
  const Options& o = launch.options;
  // A scripted window run makes its off-screen target at the first screenshot: a frame's worth of
  // pixels and a second texture cache that a run without screenshots has no use for.
  if (o.headless)
    offscreen = std::make_unique<OffscreenTarget>(o.screenWidth, o.screenHeight, *engine, launch.dataRoot);
  if (o.headless) return true;
  window = std::make_unique<SdlWindow>();
  WindowOptions wo{o.screenWidth, o.screenHeight, false, std::nullopt};
  windowMemory = std::make_unique<WindowMemory>(*documents);
  wo.remembered = windowMemory->recall();
  if (!window->open(wo)) return false;
  engine->keyboardAtHand = true;  // before the first alert, the welcome among them
  // A window follows the desktop's own setting as well as the switch. Headless runs never ask:
  // they depend on their options alone.
  if (!o.reducedMotion)
    desktopMotion = std::make_unique<DesktopMotion>(engine->queue, [this] { engine->reducedMotion = true; });
  windowRenderer = std::make_unique<SdlRenderer>(window->renderer(), *engine, launch.dataRoot);
  return true;
}

bool App::start() {
  if (std::optional<std::string> stop = game->start()) {
    sink->emit({{"event", "stopped"}, {"message", *stop}});
    std::fflush(stdout);
    Log::warn(*stop);
    return false;
  }
  engine->queue.post([this] { game->lifecycle(LifecycleEvent::Start); });
  return true;
}

void App::settle() {
  engine->runDue();
  if (launch.options.headless) {
    http->waitIdle();
    engine->runDue();
  }
}

DriverHooks App::driverHooks() {
  DriverHooks h;
  h.suspend = [this] { game->lifecycle(LifecycleEvent::Suspend); };
  h.resume = [this] { game->lifecycle(LifecycleEvent::Resume); };
  h.progress = [this] { return game->progressState(); };
  h.store = [this] { return game->storeState(); };
  h.board = [this] { return game->boardState(); };
  h.screenshot = [this](const std::string& path, std::string* error) {
    if (!offscreen && !launch.options.headless)
      offscreen = std::make_unique<OffscreenTarget>(launch.options.screenWidth, launch.options.screenHeight, *engine,
                                                    launch.dataRoot);
    if (!offscreen || !offscreen->ok()) {
      *error = "no off-screen renderer";
      return false;
    }
    if (!offscreen->screenshot(path)) {
      *error = "cannot write the file";
      return false;
    }
    return true;
  };
  h.videoReady = [this](bool ready) { rewardVideo->setReady(ready); };
  h.videoEvent = [this](const VideoEvent& ev) { rewardVideo->deliver(ev); };
  h.urlAnswer = [this](bool opened) { system->nextAnswer = opened; };
  return h;
}

}  // namespace lm
