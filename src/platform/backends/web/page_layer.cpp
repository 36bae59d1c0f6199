// The accessible layer's hand-over to the page: the description and the announcements as JSON.
#include "platform/backends/web/page_layer.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/automation/described_json.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/announcements.h"
#include "platform/engine/input/screen_description.h"
#include "platform/engine/time/clock.h"

extern "C" {
// js/library_page_layer.js
void lexi_layer_show(const char* description);
void lexi_layer_say(const char* lines);
}

namespace lm {

void PageLayer::refresh(bool changed) {
  // Kept until a description is made, so a change inside the gap is not lost when later calls
  // report none.
  stale_ = stale_ || changed;
  const double nowMs = engine_.clock.elapsedMs();
  // With one made at 1000 ms, a change at 1040 during a tween waits for the first call at 1100 or
  // later, or for the tween's end.
  if (stale_ && (!engine_.animating() || nowMs - madeAtMs_ >= movingGapMs)) {
    stale_ = false;
    madeAtMs_ = nowMs;
    std::string now = describedJson(describeScreen(engine_));
    if (now != shown_) {
      shown_ = std::move(now);
      lexi_layer_show(shown_.c_str());
    }
  }
  if (engine_.announcements.pending()) {
    const nlohmann::json lines = engine_.announcements.take();
    // Invalid UTF-8 is replaced, as dump would otherwise throw. The string is a temporary, so the
    // page must copy the text before this call returns.
    lexi_layer_say(lines.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  }
}

void PageLayer::act(const std::string& key) { actOnDescribed(engine_, key); }

void PageLayer::focus(const std::string& key) { focusDescribed(engine_, key); }

}  // namespace lm
