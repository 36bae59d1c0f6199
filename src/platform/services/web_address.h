// The one check on web addresses: what the game hands to the system to open, fetches, or shows
// as a web page is an absolute http(s) address with a host, and nothing else.
#pragma once
#include <cstddef>
#include <string_view>

namespace lm {

// True for "http://host..." or "https://host..." (scheme in any case) with a non-empty host and
// no whitespace or control characters anywhere, so nothing else can ride along to the opener.
inline bool isWebAddress(std::string_view url) {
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

}  // namespace lm
