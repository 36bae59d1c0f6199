// The browser's system services: addresses open in a new tab through window.open, http and https
// only; the rest is reported.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/event_sink.h"
#include "platform/services/notifications.h"
#include "platform/services/system.h"

namespace lm {

class WebSystem final : public SystemServices {
 public:
  explicit WebSystem(EventSink& sink) : sink_(sink) {}
  // Reports a "url" event for every call, refused ones included. An openable http(s) address is
  // opened unless nextAnswer says false; the answer is whether the browser opened it (a popup
  // blocker says no outside a tap).
  bool openUrl(const std::string& url) override;
  void showRatePage(const std::string& store, const std::string& id) override;
  void requestSuspend() override;  // reports, then onSuspendRequest
  void hideStatusBar() override {}

  std::optional<bool> nextAnswer;          // set by the automation's "url" command
  std::function<void()> onSuspendRequest;  // the host delivers the suspend event

 private:
  EventSink& sink_;
};

// Reminders need a server to push them while the page is closed; this build schedules none.
class NoReminders final : public Notifications {
 public:
  void schedule(double, const std::string&, const std::string&) override {}
  void cancelAll() override {}
  std::size_t pendingCount() const override { return 0; }
};

}  // namespace lm
