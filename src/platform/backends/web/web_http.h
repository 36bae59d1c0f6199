// HTTP GET through the browser (emscripten_fetch), kept on the same short leash as the desktop's
// client: http and https addresses only, the body capped while it arrives, a time-out on the whole
// request, no cookies or credentials sent. The answer is posted to the event queue.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/event_sink.h"
#include "platform/services/http.h"

namespace lm {

class EventQueue;

struct WebHttpLimits {
  std::size_t maxBodyBytes = 64 * 1024;
  unsigned timeoutMs = 10000;
};

class WebHttp final : public HttpClient {
 public:
  // wake is called after each answer is posted, so a sleeping page loop runs it.
  WebHttp(EventQueue& queue, EventSink& sink, std::function<void()> wake, WebHttpLimits limits = {});
  ~WebHttp() override;  // answers of requests still in flight are never delivered
  void get(const std::string& url, std::function<void(bool error, std::string body)> done) override;

  struct Request;  // one request in flight

 private:
  EventQueue& queue_;
  EventSink& sink_;
  std::function<void()> wake_;
  WebHttpLimits limits_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lm
