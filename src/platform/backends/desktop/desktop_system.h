// The desktop's system services: addresses go to xdg-open, the rest is reported only.
#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_sink.h"
#include "platform/services/system.h"

namespace lm {

class DesktopSystem final : public SystemServices {
 public:
  // headless: nothing is ever started; answers come from nextAnswer (default true).
  DesktopSystem(EventSink& sink, bool headless);
  ~DesktopSystem() override;

  // Each reports a "url" event for every call, refused ones included, so a script sees what the
  // game tried. openUrl hands on an openable http(s) address only; openAppLink an app link whose
  // scheme some application has registered for. Whatever is handed on (or would be: headless)
  // consumes nextAnswer; anything refused is answered false with one line on stderr.
  bool openUrl(const std::string& url) override;
  bool openAppLink(const std::string& link) override;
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

  // What the system is asked, replaceable by tests: the application registered for a scheme
  // (empty: none; `xdg-mime query default x-scheme-handler/<scheme>`), and starting the opener
  // on an address (`xdg-open <address>`; nullopt: it could not be started).
  std::function<std::string(const std::string& scheme)> schemeHandler;
  std::function<std::optional<pid_t>(const std::string& address)> startOpener;

  // How long the opener's exit counts as its answer: a failure later than this is the browser's
  // own business (xdg-open may wait for as long as the browser runs).
  static constexpr double kWatchMs = 8000, kPollMs = 200;

 private:
  bool handOn(const std::string& address);
  void watch(pid_t pid, std::string address, double waitedMs);
  void reap();
  EventSink& sink_;
  bool headless_;
  std::vector<pid_t> children_;  // openers started and not yet seen to end
};

}  // namespace lm
