// What the game asks of the operating system: open an address, the store's rate page, go to the
// background, hide the status bar.
#pragma once
#include <functional>
#include <string>

namespace lm {

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // Hands an http(s) address to the system and answers whether it was opened. Anything else
  // (app links such as fb://) is refused, logged, and answered false. Every address that comes
  // from outside the game (a bulletin's) goes here.
  virtual bool openUrl(const std::string& url) = 0;
  // An app link the game builds from its own settings (fb://profile/..., twitter://...): handed
  // to the system when an application has registered for its scheme; answered says whether it
  // was (false: the caller then opens the web page). The answer comes at once, or later on the
  // event thread where asking the system takes a while. Where the system cannot tell, the link
  // is tried as an address.
  virtual void openAppLink(const std::string& link, std::function<void(bool opened)> answered) {
    answered(openUrl(link));
  }
  // The store's rate-this-app page; id may be empty (store target none).
  virtual void showRatePage(const std::string& store, const std::string& id) = 0;
  virtual void requestSuspend() = 0;  // the suspend event follows from the host
  virtual void hideStatusBar() = 0;
};

}  // namespace lm
