// emscripten_fetch callbacks: success, failure (network, status, time-out) and progress, where a
// body past the cap stops the request.
#include "platform/backends/web/web_http.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <iostream>

#include "platform/engine/time/event_queue.h"
#include "platform/services/web_address.h"

namespace lm {

struct WebHttp::Request {
  EventQueue& queue;
  std::function<void()> wake;
  std::function<void(bool, std::string)> done;
  std::size_t cap;
  std::weak_ptr<bool> alive;
  bool answered = false;
  bool aborting = false;  // stopped for its size: the error callback that follows releases it

  void answer(bool error, std::string body) {
    if (answered) return;
    answered = true;
    if (alive.expired()) return;
    queue.post([done = std::move(done), error, body = std::move(body)]() mutable { done(error, std::move(body)); });
    if (wake) wake();
  }
};

namespace {

// emscripten_fetch_close frees a request but leaves the browser's transfer running (and its
// callbacks pointing at freed memory); a request stopped early is aborted in the browser first,
// after which no callback of its own comes.
EM_JS(void, page_abort_fetch, (unsigned id), {
  var xhr = typeof Fetch !== "undefined" && Fetch.xhrs ? Fetch.xhrs[id - 1] : null;
  if (xhr) xhr.abort();
});

void onSuccess(emscripten_fetch_t* fetch) {
  auto* r = static_cast<WebHttp::Request*>(fetch->userData);
  bool ok = fetch->status >= 200 && fetch->status < 300 && fetch->numBytes <= r->cap;
  std::string body = ok ? std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)) : std::string();
  if (!ok) std::cerr << "lexi-maestro: news request failed (" << (fetch->numBytes > r->cap ? "too large" : "status") << ")\n";
  emscripten_fetch_close(fetch);
  r->answer(!ok, std::move(body));
  delete r;
}

void onError(emscripten_fetch_t* fetch) {
  auto* r = static_cast<WebHttp::Request*>(fetch->userData);
  bool aborting = r->aborting;
  // One line, and never the address: it may carry more than a host.
  if (!aborting) std::cerr << "lexi-maestro: news request failed (network, status " << fetch->status << " or time-out)\n";
  r->answer(true, {});
  delete r;
  if (!aborting) emscripten_fetch_close(fetch);  // else the close that is under way frees it
}

void onProgress(emscripten_fetch_t* fetch) {
  auto* r = static_cast<WebHttp::Request*>(fetch->userData);
  // Counted as it arrives, whatever the server announced.
  if (fetch->dataOffset + fetch->numBytes <= r->cap) return;
  std::cerr << "lexi-maestro: news request failed (too large)\n";
  r->aborting = true;
  page_abort_fetch(fetch->id);
  emscripten_fetch_close(fetch);  // reports the request to onError, which answers and releases it
}

}  // namespace


WebHttp::WebHttp(EventQueue& queue, EventSink& sink, std::function<void()> wake, WebHttpLimits limits)
    : queue_(queue), sink_(sink), wake_(std::move(wake)), limits_(limits) {}

WebHttp::~WebHttp() { *alive_ = false; }

void WebHttp::get(const std::string& url, std::function<void(bool, std::string)> done) {
  sink_.emit({"http", {{"url", url}}});
  if (!isWebAddress(url)) {
    std::cerr << "lexi-maestro: refusing to fetch a non-http address\n";
    queue_.post([done = std::move(done)] { done(true, ""); });
    if (wake_) wake_();
    return;
  }
  auto* r = new Request{queue_, wake_, std::move(done), limits_.maxBodyBytes, alive_};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = limits_.timeoutMs;
  attr.withCredentials = EM_FALSE;
  attr.userData = r;
  attr.onsuccess = onSuccess;
  attr.onerror = onError;
  attr.onprogress = onProgress;
  emscripten_fetch(&attr, url.c_str());
}

}  // namespace lm
