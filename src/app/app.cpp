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
#include "platform/backends/null/fixed_text_metrics.h"
#include "platform/backends/null/null_audio.h"
#include "platform/backends/null/null_canvas.h"
#include "platform/backends/sdl/canvas/offscreen_target.h"
#include "platform/backends/sdl/canvas/sdl_canvas.h"
#include "platform/backends/sdl/window/sdl_window.h"
#include "platform/backends/sdl/window/startup_alert.h"
#include "platform/backends/sdl/canvas/ttf_text_measurer.h"
#include "platform/engine/log.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/stores/documents_dir.h"
#include "platform/services/local/local_analytics.h"
#include "platform/services/local/local_leaderboard.h"
#include "platform/services/local/local_notifications.h"
#include "platform/services/stores/sqlite_store.h"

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

  // Before anything touches the folder: a second game on it would tidy away the first one's
  // saves on their way and write over its progress.
  folderLock = std::make_unique<FolderLock>(launch.dataDir);
  if (folderLock->state() == FolderLock::State::Busy)
    refusal = "Lexi Maestro is already running on this data folder (" + launch.dataDir +
              "); only one copy can play on it at a time";
  else if (folderLock->state() == FolderLock::State::Unavailable)
    Log::warn("cannot lock the data folder ", launch.dataDir, " (", folderLock->why(), "); playing on without it");
  Services& sv = services;
  sv.documents = std::make_unique<FolderDocuments>(
      launch.dataDir, refusal.empty() ? FolderDocuments::Tidy::StaleTemps : FolderDocuments::Tidy::Nothing);
  sv.storeLibrary = std::make_unique<SqliteStoreLibrary>(*sv.documents);
  sv.notifications = std::make_unique<LocalNotifications>(*sink, *sv.documents);
  sv.leaderboard = std::make_unique<LocalLeaderboard>(*sink, *sv.documents);
  sv.analytics = std::make_unique<LocalAnalytics>(*sink, *sv.documents);
  if (o.headless)
    sv.audio = std::make_unique<NullAudio>(*sink);
  else
    sv.audio = std::make_unique<LazyAudio>(*sink, *clock, engine->timers, launch.dataRoot, display.audioRate);
  lazyAudio = dynamic_cast<LazyAudio*>(sv.audio.get());
  auto system = std::make_unique<DesktopSystem>(*sink, engine->queue, o.headless);
  desktop = system.get();
  sv.system = std::move(system);
  if (launch.network)
    sv.http = launch.network(engine->queue, *sink);
  else
    sv.http = std::make_unique<LazyHttp>(engine->queue, *sink, httpLimits(launch.settings, o.store),
                                         o.headless ? LazyHttp::HandOver::WhenWaitedFor : LazyHttp::HandOver::NextTurn);
  const bool driven = launch.script != nullptr || launch.sink != nullptr;
  sv.rewardVideo = std::make_unique<LocalRewardVideo>(*engine, *sink, !o.headless, driven,
                                                      PlaceholderCharsets{charset::CubanoWhite20, charset::CubanoWhiteLevel,
                                                                          charset::CubanoWhiteSmall});
  // Until the display is opened, nothing is shown and text is measured without a font.
  sv.textMeasurer = std::make_shared<FixedTextMetrics>();
  measureAlertsWith(engine->alerts, sv.textMeasurer);
  sv.canvas = std::make_unique<NullCanvas>();

  platform = sv.platform(*engine, launch.settings, launch.dataRoot, launch.levelsDir);
  game = std::make_unique<Game>(*platform);
  // Headless, the system's suspend (the back key's "Quit") comes back as the suspend event, later;
  // a window run minimises instead and the window host delivers it.
  desktop->onSuspendRequest = [this] { engine->queue.post([this] { game->lifecycle(LifecycleEvent::Suspend); }); };
  desktop->after = [this](double ms, std::function<void()> fn) { engine->after(ms, std::move(fn)); };
  // Only window runs hand addresses on; the alert then says when nothing could open one.
  desktop->onNotOpened = [this](const std::string& address) { showNotOpened(engine->alerts, address); };
}

App::~App() = default;

bool App::openDisplay() {
  const Options& o = launch.options;
  if (!refusal.empty()) return true;  // start() says why; no window for a launch that cannot go on
  // Alerts are laid out in the face they are drawn in, on screen and in screenshots alike.
  services.textMeasurer = std::make_shared<TtfTextMeasurer>();
  measureAlertsWith(engine->alerts, services.textMeasurer);
  displayOpened = true;
  if (o.headless) return true;
  window = std::make_unique<SdlWindow>();
  WindowOptions wo{o.screenWidth, o.screenHeight, false, std::nullopt};
  windowMemory = std::make_unique<WindowMemory>(*services.documents);
  wo.remembered = windowMemory->recall();
  if (!window->open(wo)) return false;
  engine->keyboardAtHand = true;  // before the first alert, the welcome among them
  // A window follows the desktop's own setting as well as the switch. Headless runs never ask:
  // they depend on their options alone.
  if (!o.reducedMotion)
    desktopMotion = std::make_unique<DesktopMotion>(engine->queue, [this] { engine->reducedMotion = true; });
  services.canvas = std::make_unique<SdlCanvas>(window->renderer(), launch.dataRoot);
  return true;
}

bool App::start() {
  if (!refusal.empty()) {
    sink->emit({"stopped", {{"message", refusal}}});
    std::fflush(stdout);
    Log::warn(refusal);
    if (!launch.options.headless && !launch.sink) showStartupAlert("Already Running", refusal + ".");
    return false;
  }
  if (std::optional<std::string> stop = game->start()) {
    sink->emit({"stopped", {{"message", *stop}}});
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
    services.http->waitIdle();
    engine->runDue();
  }
}

OffscreenTarget* App::offscreenTarget() {
  // A frame's worth of pixels and a texture cache of its own, which a run without screenshots
  // has no use for.
  if (!offscreen && displayOpened)
    offscreen = std::make_unique<OffscreenTarget>(launch.options.screenWidth, launch.options.screenHeight, *engine,
                                                  launch.dataRoot);
  return offscreen && offscreen->ok() ? offscreen.get() : nullptr;
}

DriverHooks App::driverHooks() {
  DriverHooks h = gameHooks(*game, *services.rewardVideo);
  h.screenshot = [this](const std::string& path, std::string* error) {
    OffscreenTarget* target = offscreenTarget();
    if (!target) {
      *error = "no off-screen renderer";
      return false;
    }
    if (!target->screenshot(path)) {
      *error = "cannot write the file";
      return false;
    }
    return true;
  };
  h.urlAnswer = [this](bool opened) { desktop->nextAnswer = opened; };
  return h;
}

}  // namespace lm
