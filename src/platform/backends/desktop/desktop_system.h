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
  DesktopSystem(EventSink& sink, bool headless) : sink_(sink), headless_(headless) {}
  ~DesktopSystem() override;

  // Reports a "url" event for every call, refused ones included, so a script sees what the game
  // tried. Only an openable http(s) address is handed on (and consumes nextAnswer); anything
  // else is refused with one line on stderr.
  bool openUrl(const std::string& url) override;
  void showRatePage(const std::string& store, const std::string& id) override;
  void requestSuspend() override;  // reports, then onSuspendRequest
  void hideStatusBar() override {}

  std::optional<bool> nextAnswer;            // set by the script's "url" command
  std::function<void()> onSuspendRequest;    // the host: minimise, or deliver suspend directly

 private:
  void reap();
  EventSink& sink_;
  bool headless_;
  std::vector<pid_t> children_;
};

}  // namespace lm
