// The "cannot open" alert of window runs.
#include "app/link_alert.h"

#include "platform/engine/input/alerts.h"
#include "platform/services/web_address.h"

namespace lm {

// Builds the message for a link that would not open, naming the host where it can and falling back
// to a general sentence otherwise.
std::string notOpenedMessage(const std::string& address) {
  auto scheme = address.find("://");
  std::string rest = scheme == std::string::npos ? "" : address.substr(scheme + 3);
  std::string host = rest.substr(0, rest.find_first_of("/?#"));
  // Drops any user part: "me@host:80" becomes "host:80". The path is already cut off, so an @
  // there does not count.
  host = host.substr(host.rfind('@') == std::string::npos ? 0 : host.rfind('@') + 1);
  if (!isWebAddress(address) || host.empty()) return "Nothing on this computer could open the link.";
  return "Nothing on this computer could open the web page at " + host + ".";
}

void showNotOpened(Alerts& alerts, const std::string& address) {
  alerts.show("Cannot Open Link", notOpenedMessage(address), {"OK"});
}

}  // namespace lm
