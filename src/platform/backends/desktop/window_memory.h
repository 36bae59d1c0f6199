// Where the game's window was, remembered from one launch to the next in a small file of its own,
// "window.json" in the data folder (never in the game's save store): size and position of the
// window as last shown on the desktop, and whether it was full screen or maximised.
#pragma once
#include <optional>
#include <string>

#include "platform/services/storage.h"

namespace lm {

struct WindowPlacement {
  int width = 0, height = 0;  // of the plain (not full-screen, not maximised) window
  bool positioned = false;    // x, y are known
  int x = 0, y = 0;           // where the window is made: on X11 its frame's corner, not its client's
  bool fullscreen = false, maximised = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The file's text; nothing for text that is not a placement (damaged, edited, a size of 0 or
// absurdly large), so that the window then opens as it would the first time.
std::optional<WindowPlacement> parsePlacement(const std::string& text);
std::string placementText(const WindowPlacement& p);

class WindowMemory {
 public:
  static constexpr const char* kFile = "window.json";
  explicit WindowMemory(Documents& documents) : documents_(documents) {}
  std::optional<WindowPlacement> recall();
  // Replaces the file atomically, unless it already says the same.
  void remember(const WindowPlacement& p);

 private:
  Documents& documents_;
  std::optional<WindowPlacement> written_;
  bool reported_ = false;
};

}  // namespace lm
