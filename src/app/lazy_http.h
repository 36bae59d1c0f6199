// The network client of a window run, loaded when the first request is made: the module loads
// on a thread of its own, so neither start-up nor the request that asked for it waits for it.
// Requests made meanwhile are handed over in order once the client is there; without the module
// every request is answered with an error.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/http.h"

namespace lm {

class EventQueue;
class EventSink;

class LazyHttp final : public HttpClient {
 public:
  LazyHttp(EventQueue& queue, EventSink& sink, HttpLimits limits = {});
  ~LazyHttp() override;
  LazyHttp(const LazyHttp&) = delete;
  LazyHttp& operator=(const LazyHttp&) = delete;
  void get(const std::string& url, std::function<void(bool error, std::string body)> done) override;
  void waitIdle() override;

 private:
  struct Job {
    std::string url;
    std::function<void(bool, std::string)> done;
  };
  void load();  // on loader_
  EventQueue& queue_;
  EventSink& sink_;
  HttpLimits limits_;
  std::mutex mutex_;
  std::condition_variable loadedCv_;
  std::deque<Job> waiting_;
  std::unique_ptr<HttpClient> real_;
  bool loaded_ = false;  // load() has finished, with or without a client
  std::thread loader_;
};

}  // namespace lm
