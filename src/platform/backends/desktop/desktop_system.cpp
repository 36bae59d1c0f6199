// Desktop system services: the address checks, xdg-mime on a worker and xdg-open, the reported
// events.
#include "platform/backends/desktop/desktop_system.h"

#include <algorithm>
#include <cstdio>

#include "platform/backends/desktop/child_process.h"
#include "platform/backends/desktop/url_check.h"
#include "platform/engine/log.h"
#include "platform/engine/time/event_queue.h"
#include "platform/services/web_address.h"

namespace lm {

// Hands web addresses and app links to xdg-open and follows each opener until it ends or the watch
// runs out. openUrl goes straight to handOn; openAppLink first queues a question that work()
// answers on the worker thread, and the reply returns through answers_, so handOn and children_
// stay on the event thread. mutex_ guards questions_ and stop_. handOn records the child, and
// watch() polls it through after, calling onNotOpened on a failure.
DesktopSystem::DesktopSystem(EventSink& sink, EventQueue& answers, bool headless)
    : sink_(sink), answers_(answers), headless_(headless) {
  schemeHandler = [](const std::string& scheme) {
    std::optional<std::string> out =
        programOutput({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme}, 2000);
    // A failed or timed-out query counts as no application, the same as empty output.
    if (!out) return std::string();
    std::string name = *out;
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r' || c == ' '; }),
               name.end());
    return name;
  };
  startOpener = [](const std::string& address) { return startProgram({"xdg-open", address}); };
}

DesktopSystem::~DesktopSystem() {
  *alive_ = false;
  {
    // Set under the lock, so the worker cannot miss the wake-up between testing stop_ and going to
    // sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
  reap();
}

void DesktopSystem::ask(std::string scheme, std::function<void(std::string handler)> then) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    questions_.push_back({std::move(scheme), std::move(then)});
  }
  // The thread stays joinable after the first question, so one worker serves them all, in order.
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  cv_.notify_all();
}

void DesktopSystem::work() {
  for (;;) {
    Question q;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !questions_.empty(); });
      // Tested before the queue, so questions still waiting at shutdown are dropped unanswered.
      if (stop_) return;
      q = std::move(questions_.front());
      questions_.pop_front();
    }
    // Asked with the lock released: ask() would otherwise hold up the event thread for as long as
    // xdg-mime takes.
    std::string handler = schemeHandler(q.scheme);
    // alive is a shared copy, so the flag can still be read after the system is gone.
    answers_.post([alive = alive_, then = std::move(q.then), handler = std::move(handler)] {
      if (*alive) then(handler);
    });
  }
}

void DesktopSystem::reap() {
  // childExit reaps an ended child, so its id must leave the list at once: the number may later
  // belong to another process.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) { return childExit(pid).has_value(); }),
                  children_.end());
}

bool DesktopSystem::openUrl(const std::string& url) {
  sink_.emit({"url", {{"url", url}}});
  if (!isWebAddress(url)) {
    Log::warn("not opening a non-web address");
    return false;
  }
  bool answer = nextAnswer.value_or(true);
  nextAnswer.reset();
  if (headless_ || !answer) return answer;
  return handOn(url);
}

void DesktopSystem::openAppLink(const std::string& link, std::function<void(bool opened)> answered) {
  sink_.emit({"url", {{"url", link}}});
  std::optional<std::string> scheme = appLinkScheme(link);
  if (!scheme) {
    Log::warn("not opening a malformed app link");
    return answered(false);
  }
  // The script answers the first attempt, whether or not an application would take the link.
  bool answer = nextAnswer.value_or(true);
  nextAnswer.reset();
  if (headless_ || !answer) return answered(answer);
  // Without an application for the scheme, xdg-open would give the link to a browser that cannot
  // show it; the game then goes to the web page instead.
  ask(*scheme, [this, link, answered = std::move(answered)](const std::string& handler) {
    answered(!handler.empty() && handOn(link));
  });
}

bool DesktopSystem::handOn(const std::string& address) {
  // Collects openers that outlived their watch, which nothing polls any more.
  reap();
  std::optional<pid_t> pid = startOpener(address);
  if (!pid) {
    Log::warn("cannot start xdg-open");
    if (onNotOpened) onNotOpened(address);
    return false;
  }
  children_.push_back(*pid);
  if (after) after(kPollMs, [this, p = *pid, address] { watch(p, address, kPollMs); });
  return true;
}

void DesktopSystem::watch(pid_t pid, std::string address, double waitedMs) {
  // A later handOn may have reaped this child already, and its status with it.
  if (std::find(children_.begin(), children_.end(), pid) == children_.end()) return;
  std::optional<int> status = childExit(pid);
  if (!status) {
    // waitedMs starts at 200 and grows by 200, so the 40th look, at 8000, is the last; a child
    // still running stays in children_ for reap().
    if (waitedMs < kWatchMs)
      after(kPollMs, [this, pid, address = std::move(address), waitedMs] { watch(pid, address, waitedMs + kPollMs); });
    return;
  }
  children_.erase(std::find(children_.begin(), children_.end(), pid));
  // xdg-open's failures: 1 bad arguments, 2 no such file, 3 no tool found, 4 the action failed.
  if (*status > 0) {
    Log::warn("nothing could open the address (xdg-open ended with ", *status, ")");
    if (onNotOpened) onNotOpened(address);
  }
}

void DesktopSystem::showRatePage(const std::string& store, const std::string& id) {
  sink_.emit({"rate", {{"store", store}, {"id", id}}});
}

void DesktopSystem::requestSuspend() {
  sink_.emit({"suspend-request"});
  if (onSuspendRequest) onSuspendRequest();
}

}  // namespace lm
