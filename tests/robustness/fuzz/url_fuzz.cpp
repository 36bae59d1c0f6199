// Fuzz target: the check on addresses handed to the system's opener. Anything it lets through
// must be an http(s) address with a host and nothing that could ride along with it; a plain,
// well-formed address must get through.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/services/web_address.h"

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The host part: the authority less any user info and any ":port" of digits.
std::string_view hostOf(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']') == std::string_view::npos &&
      authority.find_first_not_of("0123456789", colon + 1) == std::string_view::npos)
    authority = authority.substr(0, colon);
  return authority;
}

bool plainHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const bool ok = lm::isWebAddress(url);

  const bool https = startsWithNoCase(url, "https://"), http = startsWithNoCase(url, "http://");
  bool clean = true;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || std::isspace(u)) clean = false;
  }
  const std::string_view rest = url.substr(https ? 8 : http ? 7 : 0);
  if (ok) {
    FUZZ_CHECK(https || http);
    FUZZ_CHECK(clean);
    FUZZ_CHECK(!hostOf(rest).empty());
  }

  // "http(s)://" then a host of letters, digits, dots and hyphens, then a path of safe characters.
  if ((https || http) && !rest.empty() && plainHostChar(rest[0])) {
    std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    bool plain = true;
    for (char c : host) plain = plain && plainHostChar(c);
    for (char c : rest.substr(host.size())) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/-._~%").find(c) != std::string_view::npos);
    if (plain) FUZZ_CHECK(ok);
  }
  return 0;
}
