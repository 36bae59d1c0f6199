// The page's entry: the options the page passes (as a command line), the WebGL context, the run;
// then the page's loop carries on after main returns.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/web/web_app.h"
#include "platform/backends/web/web_host.h"
#include "platform/engine/time/clock.h"

namespace {
std::unique_ptr<lm::WebApp> app;
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void lexi_command(int id, const char* line) {
  if (app) app->command(id, line);
}
EMSCRIPTEN_KEEPALIVE void lexi_wake() {
  if (app) app->wake();
}
EMSCRIPTEN_KEEPALIVE void lexi_saves_failed() {
  if (app) app->saveFailed();
}
// The page's accessible layer: an element activated (its click) or given the focus, by the key
// of the item it mirrors.
EMSCRIPTEN_KEEPALIVE void lexi_layer_act(const char* key) {
  if (app && key) app->layerAct(key);
}
EMSCRIPTEN_KEEPALIVE void lexi_layer_focus(const char* key) {
  if (app && key) app->layerFocus(key);
}
// The page's prefers-reduced-motion changed while the game runs.
EMSCRIPTEN_KEEPALIVE void lexi_reduced_motion(int on) {
  if (app) app->engine->reducedMotion = on != 0;
}
// The page covers the game (1) or shows it again (0): a phone turned on its side and back.
EMSCRIPTEN_KEEPALIVE void lexi_covered(int covered) {
  if (app && app->host) app->host->setCovered(covered != 0);
}
// A touch on the page around the canvas: phase 0 began, 1 moved, 2 ended, 3 cancelled; the point
// in CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE void lexi_page_touch(int phase, double identifier, double x, double y) {
  static const lm::TouchPhase phases[] = {lm::TouchPhase::Began, lm::TouchPhase::Moved, lm::TouchPhase::Ended,
                                          lm::TouchPhase::Cancelled};
  if (app && app->host && phase >= 0 && phase <= 3) app->host->pageTouch(phases[phase], static_cast<long>(identifier), x, y);
}
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The page's wall clock at launch (?clock=SECONDS, for tests that compare with a headless run
  // on the same clock): time then runs as it really does. The desktop takes --clock only headless.
  std::optional<std::int64_t> startUnix;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--clock") continue;
    const std::string& v = args[i + 1];
    if (!v.empty() && v.size() <= 12 && v.find_first_not_of("0123456789") == std::string::npos &&
        std::stoll(v) <= lm::kLatestUnixSeconds)
      startUnix = std::stoll(v);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  lm::CommandLine cl = lm::parseCommandLine(args);
  if (cl.action != lm::CommandLine::Action::Run) {
    // The store target comes from the page's address: one the game does not know is dropped, and
    // the page runs as the default target.
    std::fprintf(stderr, "lexi-maestro: %s\n", cl.error.c_str());
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--store") ++i;
      else kept.push_back(args[i]);
    }
    cl = lm::parseCommandLine(kept);
    if (cl.action != lm::CommandLine::Action::Run) cl.options = {};
  }
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = EM_FALSE;  // the game is opaque: the page composites it without blending
  attrs.antialias = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  // The picture stays in the canvas from frame to frame, so a frame where a few things move over a
  // still scene draws only where they were and are (software WebGL pays for every pixel).
  attrs.preserveDrawingBuffer = EM_TRUE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attrs);
  if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
    std::fprintf(stderr, "lexi-maestro: this browser gives no WebGL\n");
    EM_ASM({ if (Module.lexiFailed) Module.lexiFailed("webgl"); });
    return 1;
  }
  lm::WebLaunch launch;
  launch.options = cl.options;
  launch.startUnix = startUnix;
  app = std::make_unique<lm::WebApp>(launch);
  if (!app->start()) {
    EM_ASM({ if (Module.lexiFailed) Module.lexiFailed("start"); });
    return 1;
  }
  EM_ASM({ if (Module.lexiStarted) Module.lexiStarted(); });
  return 0;
}
