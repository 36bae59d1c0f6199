// Which addresses the game may hand to the system to open: absolute http(s) URLs with a host, and
// the game's own app links (fb://..., twitter://...) by their scheme.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// True for "http://host..." or "https://host..." (scheme in any case) with a non-empty host and
// no whitespace or control characters anywhere, so nothing else can ride along to the opener.
inline bool isOpenableUrl(std::string_view url) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (lower(url[i]) != prefix[i]) return false;
    return true;
  };
  std::size_t rest;
  if (startsWith("https://")) rest = 8;
  else if (startsWith("http://")) rest = 7;
  else return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  // The host runs to the first '/', '?' or '#'; user info before '@' does not count as a host.
  std::string_view authority = url.substr(rest);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  auto at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  auto colon = host.rfind(':');
  if (colon != std::string_view::npos && host.find(']') == std::string_view::npos) host = host.substr(0, colon);
  return !host.empty();
}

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
