// What the player is told when an address the game handed to the desktop could not be opened.
#pragma once
#include <string>

namespace lm {

class Alerts;

// The alert's message: the web page's host (a whole address may not fit the alert's width).
std::string notOpenedMessage(const std::string& address);
void showNotOpened(Alerts& alerts, const std::string& address);

}  // namespace lm
