// HTTP with no network: every GET is kept and answered with `reply` on the event thread (an
// error by default), or held until release() when there is no reply; with a sink it reports the
// "http" event as a real request would.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/time/event_queue.h"
#include "platform/event_sink.h"
#include "platform/services/http.h"

namespace lm {

class NullHttp final : public HttpClient {
 public:
  explicit NullHttp(EventQueue& queue, EventSink* sink = nullptr) : queue_(queue), sink_(sink) {}
  void get(const std::string& url, std::function<void(bool, std::string)> done) override {
    if (sink_) sink_->emit({"http", {{"url", url}}});
    urls.push_back(url);
    held_ = std::move(done);
    if (reply) release();
  }
  // Answers the request that is held with `reply` (an error when there is none); false when no
  // request waits.
  bool release() {
    if (!held_) return false;
    queue_.post([done = std::move(held_), r = reply.value_or(std::make_pair(true, std::string()))] {
      done(r.first, r.second);
    });
    held_ = nullptr;
    return true;
  }

  std::optional<std::pair<bool, std::string>> reply{std::make_pair(true, std::string())};  // (error, body)
  std::vector<std::string> urls;

 private:
  EventQueue& queue_;
  EventSink* sink_;
  std::function<void(bool, std::string)> held_;
};

}  // namespace lm
