// The desktop's own wish for less motion (GNOME's enable-animations), asked once at start on a
// worker thread, so that starting gsettings costs the event thread nothing.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace lm {

class EventQueue;

// "true" or "false" as gsettings prints a boolean (with its line end); nothing for anything else.
std::optional<bool> parseGsettingsBoolean(const std::string& printed);

// Whether GNOME has animations on: nothing where there is no gsettings, no GNOME schema or no
// such key (another desktop), so the caller keeps its own default.
std::optional<bool> gnomeAnimationsEnabled();

class DesktopMotion {
 public:
  using Reader = std::function<std::optional<bool>()>;  // animations on, off, or no answer
  // Starts the question at once. When the desktop answers that animations are off, then() runs
  // from the queue, on the event thread; on any other answer nothing is posted.
  DesktopMotion(EventQueue& answers, std::function<void()> then, Reader animationsEnabled = gnomeAnimationsEnabled);
  // Waits for the question to end: gsettings answers within milliseconds, and is given up on
  // after two seconds.
  ~DesktopMotion();
  DesktopMotion(const DesktopMotion&) = delete;
  DesktopMotion& operator=(const DesktopMotion&) = delete;

 private:
  std::thread worker_;
};

}  // namespace lm
