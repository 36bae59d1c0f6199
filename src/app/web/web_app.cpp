// Builds one run of the game in the page: clock, sink, engine, services, platform, game, and the
// WebGL drawing, the page loop and the automation around them.
#include "app/web/web_app.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "game/ui/charsets.h"
#include "platform/automation/driver.h"
#include "platform/backends/web/gl_renderer.h"
#include "platform/backends/web/idb_documents.h"
#include "platform/backends/web/idb_store_library.h"
#include "platform/backends/web/page_script.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_host.h"
#include "platform/backends/web/web_http.h"
#include "platform/backends/web/web_system.h"

namespace lm {

namespace {

// Real time from a given wall-clock second on.
class ShiftedClock final : public Clock {
 public:
  explicit ShiftedClock(std::int64_t startUnix) : startUnix_(startUnix) {}
  double elapsedMs() const override { return real_.elapsedMs(); }
  std::int64_t unixSeconds() const override { return startUnix_ + static_cast<std::int64_t>(real_.elapsedMs() / 1000); }

 private:
  RealClock real_;
  std::int64_t startUnix_;
};

EM_JS(void, page_content_size, (double width, double height), {
  if (Module.lexiContentSize) Module.lexiContentSize(width, height);
});

EM_JS(void, page_frame_drawn, (double costMs), {
  if (Module.lexiFrameDrawn) Module.lexiFrameDrawn(costMs);
});

EM_JS(int, page_measures_frames, (), { return Module.lexiMeasureFrames ? 1 : 0; });

}  // namespace

WebApp::WebApp(WebLaunch l) : launch(std::move(l)) {
  const Options& o = launch.options;
  display = chooseDisplay(o.device, o.screenWidth, o.screenHeight);
  if (launch.startUnix) clock = std::make_unique<ShiftedClock>(*launch.startUnix);
  else clock = std::make_unique<RealClock>();
  sink = std::make_unique<PageSink>();
  engine = std::make_unique<Engine>(*clock, *sink, DeviceFacts{o.store, o.device, o.screenWidth, o.screenHeight},
                                    display.width, display.height);
  engine->charsets.dataRoot = launch.dataRoot;
  engine->reducedMotion = o.reducedMotion;  // the page's prefers-reduced-motion, as --reduced-motion
  page_content_size(display.width, display.height);
  documents = std::make_unique<IdbDocuments>(launch.saveDir);
  storeLibrary = std::make_unique<IdbStoreLibrary>(*documents);
  notifications = std::make_unique<NoReminders>();
  leaderboard = std::make_unique<LocalLeaderboard>(*sink, *documents);
  analytics = std::make_unique<LocalAnalytics>(*sink, *documents);
  audio = std::make_unique<WebAudio>(*sink);
  system = std::make_unique<WebSystem>(*sink);
  http = std::make_unique<WebHttp>(engine->queue, *sink, [this] { wake(); });
  rewardVideo = std::make_unique<LocalRewardVideo>(*engine, *sink, true, false,
                                                   PlaceholderCharsets{charset::CubanoWhite20, charset::CubanoWhiteLevel,
                                                                       charset::CubanoWhiteSmall});
  platform = std::make_unique<Platform>(Platform{*engine, *audio, *audio, *system, *notifications, *leaderboard,
                                                 *analytics, *rewardVideo, *http, settings, *storeLibrary,
                                                 *documents, launch.dataRoot, launch.dataRoot + "/levels"});
}

WebApp::~WebApp() {
  host.reset();
  script.reset();
  driver.reset();
  game.reset();
}

bool WebApp::start() {
  std::string error;
  if (!settings.mergeFile(launch.dataRoot + "/settings.json", &error)) {
    std::fprintf(stderr, "lexi-maestro: built-in settings: %s\n", error.c_str());
    return false;
  }
  if (launch.options.settingsFile && !settings.mergeFile(*launch.options.settingsFile, &error)) {
    std::fprintf(stderr, "lexi-maestro: the page's settings: %s\n", error.c_str());
    return false;
  }
  renderer = std::make_unique<GlRenderer>(*engine, launch.dataRoot);
  if (!renderer->ok()) {
    std::fprintf(stderr, "lexi-maestro: WebGL cannot draw the game\n");
    return false;
  }
  game = std::make_unique<Game>(*platform);
  if (std::optional<std::string> stop = game->start()) {
    sink->emit({{"event", "stopped"}, {"message", *stop}});
    std::fprintf(stderr, "lexi-maestro: %s\n", stop->c_str());
    return false;
  }

  DriverHooks hooks;
  hooks.suspend = [this] { game->lifecycle(LifecycleEvent::Suspend); };
  hooks.resume = [this] { game->lifecycle(LifecycleEvent::Resume); };
  hooks.progress = [this] { return game->progressState(); };
  hooks.store = [this] { return game->storeState(); };
  hooks.board = [this] { return game->boardState(); };
  hooks.videoReady = [this](bool ready) { rewardVideo->setReady(ready); };
  hooks.videoEvent = [this](const VideoEvent& ev) { rewardVideo->deliver(ev); };
  hooks.urlAnswer = [this](bool opened) { system->nextAnswer = opened; };
  // A page cannot end itself: quit is reported, and the game goes on.
  hooks.quit = [this] { sink->emit({{"event", "quit"}}); };
  driver = std::make_unique<ScriptDriver>(*engine, *sink, hooks);
  script = std::make_unique<PageScript>(*driver, *sink, [this] { engine->runDue(); });

  WebHostCallbacks callbacks;
  callbacks.onSuspend = [this] { game->lifecycle(LifecycleEvent::Suspend); };
  callbacks.onResume = [this] { game->lifecycle(LifecycleEvent::Resume); };
  callbacks.afterUpdate = [this] { script->pump(std::llround(engine->clock.elapsedMs() * 1000)); };
  callbacks.holdInput = [] { return IdbDocuments::syncing(); };
  // The page's script is a player too: its next command waits for the last save as a touch does.
  script->holdNext = [] { return IdbDocuments::syncing(); };
  callbacks.busy = [this] { return script->busy(); };
  callbacks.onDrawn = [](double costMs) { page_frame_drawn(costMs); };
  callbacks.finishDrawing = page_measures_frames() != 0;
  engine->queue.post([this] { game->lifecycle(LifecycleEvent::Start); });
  host = std::make_unique<WebHost>(*engine, *renderer, "#canvas", callbacks);
  system->onSuspendRequest = [this] { host->requestSuspend(); };
  return true;
}

void WebApp::command(int id, std::string line) {
  if (!script) return;
  script->enqueue(id, std::move(line));
  wake();
}

void WebApp::wake() {
  if (host) host->wake();
}

}  // namespace lm
