// Loading the network module on first use, off the event thread.
#include "app/lazy_http.h"

#include "app/module_loader.h"
#include "platform/backends/module_entry.h"
#include "platform/engine/time/event_queue.h"

namespace lm {

LazyHttp::LazyHttp(EventQueue& queue, EventSink& sink, HttpLimits limits, HandOver when, MakeClient make)
    : queue_(queue), sink_(sink), limits_(limits), when_(when), make_(std::move(make)) {
  if (!make_) make_ = [](EventQueue& q, EventSink& s, const HttpLimits& l) {
    std::unique_ptr<HttpClient> client;
    if (auto makeHttp = reinterpret_cast<MakeHttp>(moduleSymbol(kNetModule, "lm_module_make_http")))
      client.reset(makeHttp(&q, &s, &l));
    return client;
  };
}

LazyHttp::~LazyHttp() {
  *alive_ = false;
  if (loader_.joinable()) loader_.join();
}

void LazyHttp::get(const std::string& url, std::function<void(bool error, std::string body)> done) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!loaded_) {
    waiting_.push_back({url, std::move(done)});
    if (!loader_.joinable()) loader_ = std::thread([this] { load(); });
    return;
  }
  lock.unlock();
  handOver();  // what was asked before the client came goes first
  send(url, std::move(done));
}

void LazyHttp::load() {
  std::unique_ptr<HttpClient> client = make_(queue_, sink_, limits_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    real_ = std::move(client);
    loaded_ = true;
  }
  loadedCv_.notify_all();
  // The requests that waited go to the client on the event thread, in the order they were made.
  if (when_ == HandOver::WhenWaitedFor) return;
  queue_.post([this, alive = alive_] {
    if (*alive) handOver();
  });
}

void LazyHttp::handOver() {
  std::deque<Job> jobs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs.swap(waiting_);
  }
  for (Job& job : jobs) send(job.url, std::move(job.done));
}

void LazyHttp::send(const std::string& url, std::function<void(bool, std::string)> done) {
  if (real_) real_->get(url, std::move(done));
  else queue_.post([done = std::move(done)] { done(true, {}); });
}

void LazyHttp::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!loader_.joinable()) return;  // nothing was ever asked
  loadedCv_.wait(lock, [this] { return loaded_; });
  lock.unlock();
  handOver();  // waiting on the event thread: the requests go now, not at the next turn
  if (real_) real_->waitIdle();
}

}  // namespace lm
