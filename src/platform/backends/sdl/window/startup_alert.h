// An alert shown before the game has a window of its own (a launch that cannot go on): the
// system's message box, which needs neither a window nor the video system started.
#pragma once
#include <string>

namespace lm {

// Shows the alert and returns once it is answered; false when there is no display to show it on
// (or a driver that shows nothing was asked for), so that nothing is left waiting unseen.
bool showStartupAlert(const std::string& title, const std::string& message);

}  // namespace lm
