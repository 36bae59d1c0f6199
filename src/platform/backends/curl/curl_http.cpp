// libcurl on a worker thread; answers reach the game as events on its own thread.
#include "platform/backends/curl/curl_http.h"

#include <curl/curl.h>


#include "platform/engine/time/event_queue.h"
#include "platform/engine/log.h"
#include "platform/event_sink.h"
#include "platform/services/web_address.h"

namespace lm {

namespace {

// Fetches web addresses with libcurl on one worker thread and hands each answer back through the
// event queue. get queues a job, work takes jobs in order, and fetch runs the transfer and fills
// the body. The mutex guards the job list and the in-flight count, and one condition variable
// wakes both the worker and waitIdle. The atomic stop flag is also read by curl's progress
// callback, so shutdown breaks off a running transfer.
struct Sink {
  std::string* body;
  std::size_t cap;
  bool overflow = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* s = static_cast<Sink*>(user);
  std::size_t n = size * count;
  // A body may fill the cap exactly: with a cap of 10 and 8 bytes held, 2 more are taken but 3 end
  // the transfer.
  if (s->body->size() + n > s->cap) {  // counted as it arrives, whatever the server announced
    s->overflow = true;
    return 0;  // makes curl stop with a write error
  }
  s->body->append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;  // non-zero aborts
}

}  // namespace

CurlHttp::CurlHttp(EventQueue& queue, EventSink& sink, HttpLimits limits)
    : queue_(queue), sink_(sink), limits_(limits) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  worker_ = std::thread([this] { work(); });
}

CurlHttp::~CurlHttp() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  cv_.notify_all();
  // The worker may still be inside curl, so it has to finish before the global cleanup.
  worker_.join();
  curl_global_cleanup();
}

void CurlHttp::get(const std::string& url, std::function<void(bool, std::string)> done) {
  sink_.emit({"http", {{"url", url}}});
  if (!isWebAddress(url)) {
    Log::warn("refusing to fetch a non-http address");
    // Posted rather than called here, so done does not run inside get. It skips the in-flight
    // count because its answer is already queued.
    queue_.post([done = std::move(done)] { done(true, ""); });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({url, std::move(done)});
    // Raised under the same lock as the push and lowered only after the answer is posted, so the
    // count covers waiting and running jobs alike.
    ++inFlight_;
  }
  // The worker and waitIdle wait on the same variable, so waking just one could pick the wrong
  // one.
  cv_.notify_all();
}

void CurlHttp::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait(lock, [this] { return inFlight_ == 0 || stop_; });
}

void CurlHttp::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    std::string body;
    bool ok = fetch(job.url, &body);
    // A transfer cut short by shutdown ends here, without posting an answer.
    if (stop_) return;
    // Post first, then count the job done, so that waitIdle returns with the answer queued.
    queue_.post([done = std::move(job.done), ok, body = std::move(body)]() mutable { done(!ok, std::move(body)); });
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --inFlight_;
    }
    cv_.notify_all();
  }
}

bool CurlHttp::fetch(const std::string& url, std::string* body) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  Sink sink{body, limits_.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Makes an HTTP status of 400 or above a failure instead of a body.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // curl calls the progress function only when this is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    // One line, and never the address: it may carry more than a host.
    Log::warn("news request failed: ", (sink.overflow ? "body too large" : curl_easy_strerror(rc)));
    // Part of the body may have arrived before the failure; the caller gets an empty one.
    body->clear();
    return false;
  }
  return true;
}

}  // namespace lm
