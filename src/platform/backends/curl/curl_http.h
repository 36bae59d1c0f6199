// HTTP GET through libcurl on one worker thread. The answer is posted back to the event queue.
// Outside input is kept on a short leash: http and https only (redirects too, at most three),
// certificates verified, the body capped while it arrives, and a time-out on the whole request.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/http.h"

namespace lm {

class EventQueue;
class EventSink;

class CurlHttp final : public HttpClient {
 public:
  CurlHttp(EventQueue& queue, EventSink& sink, HttpLimits limits = {});
  ~CurlHttp() override;  // abandons a request in flight; its answer is never delivered
  void get(const std::string& url, std::function<void(bool error, std::string body)> done) override;
  void waitIdle() override;  // until every request issued so far has posted its answer

 private:
  struct Job {
    std::string url;
    std::function<void(bool, std::string)> done;
  };
  void work();
  bool fetch(const std::string& url, std::string* body);  // false on any failure
  EventQueue& queue_;
  EventSink& sink_;
  HttpLimits limits_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  int inFlight_ = 0;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace lm
