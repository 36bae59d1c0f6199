// What the game says aloud as play goes on, for a player who cannot see the screen: a letter
// placed, a wrong answer, a win, coins gained and spent. Whoever voices them (the page's live
// region) takes them; where nobody does (a window, a headless run) only the latest few are kept.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace lm {

class Announcements {
 public:
  static constexpr std::size_t kept = 16;

  void say(std::string text) {
    if (text.empty()) return;
    said_.push_back(std::move(text));
    while (said_.size() > kept) said_.pop_front();
  }
  bool pending() const { return !said_.empty(); }
  // Oldest first; nothing is kept afterwards.
  std::vector<std::string> take() {
    std::vector<std::string> out(said_.begin(), said_.end());
    said_.clear();
    return out;
  }

 private:
  std::deque<std::string> said_;
};

}  // namespace lm
