// The game's own app links (fb://..., twitter://...) the system may be handed, by their scheme;
// web addresses are checked by platform/services/web_address.h.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The scheme of an app link ("fb" for "fb://profile/1"), in lower case: letters, then letters,
// digits, '+', '-' or '.', then ':' and something after it, with no whitespace or control
// characters anywhere. Web addresses are not app links (nullopt), nor is anything else.
inline std::optional<std::string> appLinkScheme(std::string_view link) {
  auto colon = link.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon + 1 == link.size()) return std::nullopt;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = link[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool letter = c >= 'a' && c <= 'z';
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return std::nullopt;
    scheme += c;
  }
  for (char c : link) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return std::nullopt;
  }
  if (scheme == "http" || scheme == "https") return std::nullopt;
  return scheme;
}

}  // namespace lm
