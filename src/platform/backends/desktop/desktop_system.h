// The desktop's system services: addresses go to xdg-open, the rest is reported only.
#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/system.h"

namespace lm {

class EventQueue;

class DesktopSystem final : public SystemServices {
 public:
  // headless: nothing is ever started; answers come from nextAnswer (default true), at once.
  // answers: the event thread's queue, where the answers found on the worker are posted.
  DesktopSystem(EventSink& sink, EventQueue& answers, bool headless);
  ~DesktopSystem() override;  // waits for a question the worker is still asking (2 s at most)
  DesktopSystem(const DesktopSystem&) = delete;
  DesktopSystem& operator=(const DesktopSystem&) = delete;

  // Each reports a "url" event for every call, refused ones included, so a script sees what the
  // game tried. openUrl hands on an openable http(s) address only; openAppLink an app link whose
  // scheme some application has registered for. Whatever is handed on (or would be: headless)
  // consumes nextAnswer, at the call; anything refused is answered false with one line on stderr.
  // A window run asks which application takes the scheme on a worker thread (xdg-mime can take
  // a tenth of a second and more), so that answer is posted to the event thread.
  bool openUrl(const std::string& url) override;
  void openAppLink(const std::string& link, std::function<void(bool opened)> answered) override;
  void showRatePage(const std::string& store, const std::string& id) override;
  void requestSuspend() override;  // reports, then onSuspendRequest
  void hideStatusBar() override {}

  std::optional<bool> nextAnswer;            // set by the script's "url" command
  std::function<void()> onSuspendRequest;    // the host: minimise, or deliver suspend directly
  // Window runs: an address that was handed on but that nothing could open after all (the opener
  // is missing, or it gave up at once); the game says so rather than doing nothing.
  std::function<void(const std::string& url)> onNotOpened;
  // Schedules fn after ms on the event thread (the engine's timers): the opener is watched for a
  // few seconds, without a thread and without keeping frames coming.
  std::function<void(double ms, std::function<void()> fn)> after;

  // What the system is asked, replaceable by tests (before the first call): the application
  // registered for a scheme (empty: none; `xdg-mime query default x-scheme-handler/<scheme>`),
  // asked on the worker thread, and starting the opener on an address (`xdg-open <address>`;
  // nullopt: it could not be started).
  std::function<std::string(const std::string& scheme)> schemeHandler;
  std::function<std::optional<pid_t>(const std::string& address)> startOpener;

  // How long the opener's exit counts as its answer: a failure later than this is the browser's
  // own business (xdg-open may wait for as long as the browser runs).
  static constexpr double kWatchMs = 8000, kPollMs = 200;

 private:
  struct Question {
    std::string scheme;
    std::function<void(std::string handler)> then;  // on the event thread
  };
  bool handOn(const std::string& address);
  void watch(pid_t pid, std::string address, double waitedMs);
  void reap();
  void ask(std::string scheme, std::function<void(std::string handler)> then);
  void work();  // on worker_
  EventSink& sink_;
  EventQueue& answers_;
  bool headless_;
  std::vector<pid_t> children_;  // openers started and not yet seen to end
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Question> questions_;
  bool stop_ = false;
  std::thread worker_;  // started by the first question
  // Answers still queued when this goes are dropped: they would hand on through a system gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lm
