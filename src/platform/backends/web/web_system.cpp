// window.open with the opener cut, so the opened page cannot reach back into the game's.
#include "platform/backends/web/web_system.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/services/web_address.h"

namespace lm {

namespace {
// Carries out the page's system requests, each reported to the sink before anything else is done;
// openUrl then goes on to the browser through this script, which returns 0 when window.open gives
// no window.
EM_JS(int, page_open_url, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
});
}  // namespace

bool WebSystem::openUrl(const std::string& url) {
  sink_.emit({"url", {{"url", url}}});
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "lexi-maestro: not opening a non-web address\n");
    return false;
  }
  bool answer = nextAnswer.value_or(true);
  // An answer serves one call, then the default of true is back. An address refused above leaves
  // it waiting.
  nextAnswer.reset();
  if (!answer) return false;
  return page_open_url(url.c_str()) != 0;
}

void WebSystem::showRatePage(const std::string& store, const std::string& id) {
  sink_.emit({"rate", {{"store", store}, {"id", id}}});
}

void WebSystem::requestSuspend() {
  sink_.emit({"suspend-request"});
  if (onSuspendRequest) onSuspendRequest();
}

}  // namespace lm
