// GNOME's enable-animations through gsettings, read on a worker thread and posted back.
#include "platform/backends/desktop/desktop_motion.h"

#include "platform/backends/desktop/child_process.h"
#include "platform/engine/time/event_queue.h"

namespace lm {

std::optional<bool> parseGsettingsBoolean(const std::string& printed) {
  std::string word = printed;
  while (!word.empty() && (word.back() == '\n' || word.back() == '\r' || word.back() == ' ')) word.pop_back();
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::optional<bool> gnomeAnimationsEnabled() {
  // gsettings fails (and prints nothing on standard output) where the schema or the key is missing.
  std::optional<std::string> out =
      programOutput({"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"}, 2000);
  if (!out) return std::nullopt;
  return parseGsettingsBoolean(*out);
}

DesktopMotion::DesktopMotion(EventQueue& answers, std::function<void()> then, Reader animationsEnabled) {
  worker_ = std::thread([&answers, then = std::move(then), read = std::move(animationsEnabled)] {
    if (read() == std::optional<bool>(false)) answers.post(then);
  });
}

DesktopMotion::~DesktopMotion() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace lm
