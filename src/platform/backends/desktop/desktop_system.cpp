// Desktop system services: the URL check, xdg-open without a shell, the reported events.
#include "platform/backends/desktop/desktop_system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "platform/backends/desktop/url_check.h"

extern char** environ;

namespace lm {

DesktopSystem::~DesktopSystem() { reap(); }

void DesktopSystem::reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

bool DesktopSystem::openUrl(const std::string& url) {
  sink_.emit({{"event", "url"}, {"url", url}});
  if (!isOpenableUrl(url)) {
    std::fprintf(stderr, "lexi-maestro: not opening a non-web address\n");
    return false;
  }
  bool answer = nextAnswer.value_or(true);
  nextAnswer.reset();
  if (headless_ || !answer) return answer;
  reap();
  // An argument vector and no shell: the address reaches xdg-open as one argument, whatever it holds.
  std::string arg = url;
  char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "lexi-maestro: cannot start xdg-open\n");
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopSystem::showRatePage(const std::string& store, const std::string& id) {
  sink_.emit({{"event", "rate"}, {"store", store}, {"id", id}});
}

void DesktopSystem::requestSuspend() {
  sink_.emit({{"event", "suspend-request"}});
  if (onSuspendRequest) onSuspendRequest();
}

}  // namespace lm
