// Builds one run of the game in the page: clock, sink, engine, services, platform, game, and the
// WebGL drawing, the page loop and the automation around them.
#include "app/web/web_app.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "game/ui/charsets.h"
#include "platform/automation/driver.h"
#include "platform/backends/web/gl/alert_fonts.h"
#include "platform/backends/web/gl/gl_canvas.h"
#include "platform/backends/web/idb_documents.h"
#include "platform/backends/web/idb_store_library.h"
#include "platform/backends/web/page_layer.h"
#include "platform/backends/web/page_script.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_host.h"
#include "platform/backends/web/web_http.h"
#include "platform/backends/web/web_system.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/local/local_analytics.h"
#include "platform/services/local/local_leaderboard.h"

namespace lm {

namespace {

// Real time from a given wall-clock second on.
class ShiftedClock final : public Clock {
 public:
  // The game's wall clock begins at the given second, while elapsed time still comes from the real
  // clock.
  explicit ShiftedClock(std::int64_t startUnix) : startUnix_(startUnix) {}
  double elapsedMs() const override { return real_.elapsedMs(); }
  // Derived from the same elapsed time that elapsedMs() reports, so the two readings advance
  // together.
  std::int64_t unixSeconds() const override { return plusMs(startUnix_, real_.elapsedMs()); }

 private:
  RealClock real_;
  std::int64_t startUnix_;
};

// The page's hooks are optional: a page that does not define one is passed over without an error.
EM_JS(void, page_content_size, (double width, double height), {
  if (Module.lexiContentSize) Module.lexiContentSize(width, height);
});

EM_JS(void, page_frame_drawn, (double costMs), {
  if (Module.lexiFrameDrawn) Module.lexiFrameDrawn(costMs);
});

// An undefined lexiMeasureFrames counts as false and gives 0.
EM_JS(int, page_measures_frames, (), { return Module.lexiMeasureFrames ? 1 : 0; });

}  // namespace

// The order of construction matters, because later objects are built on earlier ones: clock and
// sink before the engine, the documents before the store library, leaderboard and analytics that
// use them, and the platform after the services. The parameter has been moved from by the time the
// body runs, so the body reads the launch member.
WebApp::WebApp(WebLaunch l) : launch(std::move(l)) {
  const Options& o = launch.options;
  display = chooseDisplay(o.device, o.screenWidth, o.screenHeight);
  // Tests whether a start was given, not its value, so a start of 0 still selects the shifted
  // clock.
  if (launch.startUnix) clock = std::make_unique<ShiftedClock>(*launch.startUnix);
  else clock = std::make_unique<RealClock>();
  sink = std::make_unique<PageSink>();
  engine = std::make_unique<Engine>(*clock, *sink, DeviceFacts{o.store, o.device, o.screenWidth, o.screenHeight},
                                    display.width, display.height);
  engine->charsets.dataRoot = launch.dataRoot;
  engine->reducedMotion = o.reducedMotion;  // the page's prefers-reduced-motion, as --reduced-motion
  page_content_size(display.width, display.height);
  Services& sv = services;
  sv.documents = std::make_unique<IdbDocuments>(launch.saveDir);
  sv.storeLibrary = std::make_unique<IdbStoreLibrary>(*sv.documents);
  sv.notifications = std::make_unique<NoReminders>();
  sv.leaderboard = std::make_unique<LocalLeaderboard>(*sink, *sv.documents);
  sv.analytics = std::make_unique<LocalAnalytics>(*sink, *sv.documents);
  sv.audio = std::make_unique<WebAudio>(*sink);
  auto system = std::make_unique<WebSystem>(*sink);
  // Taken before the move below hands over ownership. The object itself stays where it is, so the
  // pointer holds for as long as services keeps it, and start() uses it to reach members that
  // belong to WebSystem.
  page = system.get();
  sv.system = std::move(system);
  // The callback may come before there is a host; wake() then does nothing.
  sv.http = std::make_unique<WebHttp>(engine->queue, *sink, [this] { wake(); });
  sv.rewardVideo = std::make_unique<LocalRewardVideo>(*engine, *sink, true, false,
                                                      PlaceholderCharsets{charset::CubanoWhite20, charset::CubanoWhiteLevel,
                                                                          charset::CubanoWhiteSmall});
  platform = sv.platform(*engine, settings, launch.dataRoot, launch.dataRoot + "/levels");
}

// Takes things down in the reverse of the order start() built them: the host goes first because
// its callbacks reach into the layer, the script and the game. It is defined here, where the types
// the header only forward-declares are complete, as unique_ptr needs to delete them.
WebApp::~WebApp() {
  host.reset();
  layer.reset();
  script.reset();
  driver.reset();
  game.reset();
}

// Each failure returns early and leaves the members not yet built null, which is why the entry
// points below test for them.
bool WebApp::start() {
  std::string error;
  if (!settings.mergeFile(launch.dataRoot + "/settings.json", &error)) {
    std::fprintf(stderr, "lexi-maestro: built-in settings: %s\n", error.c_str());
    return false;
  }
  // The page's file is optional, but once named it must merge, or the run ends here.
  if (launch.options.settingsFile && !settings.mergeFile(*launch.options.settingsFile, &error)) {
    std::fprintf(stderr, "lexi-maestro: the page's settings: %s\n", error.c_str());
    return false;
  }
  // The alerts are measured and drawn in the faces packed with the data.
  auto fonts = std::make_shared<AlertFonts>(launch.dataRoot);
  // The measurer and the canvas share one AlertFonts, so text is drawn with the same faces it was
  // measured in.
  services.textMeasurer = std::make_shared<AlertFontsMeasurer>(fonts);
  measureAlertsWith(engine->alerts, services.textMeasurer);
  auto canvas = std::make_unique<GlCanvas>(launch.dataRoot, fonts);
  if (!canvas->ok()) {
    std::fprintf(stderr, "lexi-maestro: WebGL cannot draw the game\n");
    return false;
  }
  services.canvas = std::move(canvas);
  game = std::make_unique<Game>(*platform);
  if (std::optional<std::string> stop = game->start()) {
    // The reason goes out twice, as an event for whoever reads the sink and as a line on stderr.
    sink->emit({"stopped", {{"message", *stop}}});
    std::fprintf(stderr, "lexi-maestro: %s\n", stop->c_str());
    return false;
  }

  DriverHooks hooks = gameHooks(*game, *services.rewardVideo);
  // Lets the script choose the answer the system service gives next.
  hooks.urlAnswer = [this](bool opened) { page->nextAnswer = opened; };
  // A page cannot end itself: quit is reported, and the game goes on.
  hooks.quit = [this] { sink->emit({"quit"}); };
  driver = std::make_unique<ScriptDriver>(*engine, *sink, hooks);
  script = std::make_unique<PageScript>(*driver, *sink, [this] { engine->runDue(); });

  WebHostCallbacks callbacks;
  callbacks.onSuspend = [this] { game->lifecycle(LifecycleEvent::Suspend); };
  callbacks.onResume = [this] { game->lifecycle(LifecycleEvent::Resume); };
  // The script's time is in whole microseconds: 12.3456 ms becomes 12346.
  callbacks.afterUpdate = [this] { script->pump(std::llround(engine->clock.elapsedMs() * 1000)); };
  callbacks.holdInput = [] { return IdbDocuments::holding(); };
  // The page's script is a player too: its next command waits for the last save as a touch does.
  script->holdNext = [] { return IdbDocuments::holding(); };
  callbacks.busy = [this] { return script->busy(); };
  callbacks.onDrawn = [](double costMs) { page_frame_drawn(costMs); };
  // Read once, here: a page that wants frames measured must set its flag before start() gets this
  // far.
  callbacks.finishDrawing = page_measures_frames() != 0;
  layer = std::make_unique<PageLayer>(*engine);
  callbacks.beforeDrawing = [this](bool changed) { layer->refresh(changed); };
  // Queued before the host is made, so Start is already waiting when the host takes over the
  // engine.
  engine->queue.post([this] { game->lifecycle(LifecycleEvent::Start); });
  // Built last, since its callbacks use the game, the script and the layer without testing for
  // null.
  host = std::make_unique<WebHost>(*engine, *services.canvas, "#canvas", callbacks);
  page->onSuspendRequest = [this] { host->requestSuspend(); };
  return true;
}

// A command that arrives before start() has made the script, or after start() failed earlier than
// that, is dropped. The others are queued and taken up by the pump after an update, hence the
// wake.
void WebApp::command(int id, std::string line) {
  if (!script) return;
  script->enqueue(id, std::move(line));
  wake();
}

void WebApp::saveFailed() {
  // Told now, between frames: a save fails here only after the game has moved on.
  engine->queue.post([this] {
    // Tested when the event runs, not when it is posted: the engine exists from the constructor
    // on, the game only from within start().
    if (game) game->saveTroubleArrived();
  });
  wake();
}

void WebApp::layerAct(std::string key) {
  // The closure owns the key, so it does not depend on the caller's string when the host runs it.
  if (host && layer) host->input([this, key = std::move(key)] { layer->act(key); });
}

void WebApp::layerFocus(std::string key) {
  if (host && layer) host->input([this, key = std::move(key)] { layer->focus(key); });
}

void WebApp::wake() {
  if (host) host->wake();
}

}  // namespace lm
