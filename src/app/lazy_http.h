// The network client of a window run, loaded when the first request is made: the module loads
// on a thread of its own, so neither start-up nor the request that asked for it waits for it.
// Requests made meanwhile are handed over in order once the client is there, on the event thread
// (the client reports each request as an event, and events come from that thread only); without
// the module every request is answered with an error.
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
  // When the requests that waited for the client go to it: at the event thread's next turn once
  // it is there (a window run), or only when the run waits for the network (a headless run: at
  // the same point of every run, so that its events come in the same order every time).
  enum class HandOver { NextTurn, WhenWaitedFor };
  // make builds the client on the loader thread (nullptr: there is none); by default it loads
  // the network module.
  using MakeClient = std::function<std::unique_ptr<HttpClient>(EventQueue&, EventSink&, const HttpLimits&)>;
  LazyHttp(EventQueue& queue, EventSink& sink, HttpLimits limits = {}, HandOver when = HandOver::NextTurn,
           MakeClient make = {});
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
  void load();      // on loader_
  void handOver();  // on the event thread: the requests that waited for the client, in order
  void send(const std::string& url, std::function<void(bool, std::string)> done);
  EventQueue& queue_;
  EventSink& sink_;
  HttpLimits limits_;
  HandOver when_;
  MakeClient make_;
  std::mutex mutex_;
  std::condition_variable loadedCv_;
  std::deque<Job> waiting_;
  std::unique_ptr<HttpClient> real_;
  bool loaded_ = false;  // load() has finished, with or without a client
  std::thread loader_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the hand-over posted by load()
};

}  // namespace lm
