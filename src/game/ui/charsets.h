// The ten charsets every text of the game names, registered once at start-up in this order.
#pragma once
#include <optional>
#include <string>

namespace lm {

class Charsets;

namespace charset {
inline constexpr const char* FontWhite = "FontWhite";
inline constexpr const char* CubanoGreySmall = "CubanoGreySmall";
inline constexpr const char* CubanoWhite20 = "CubanoWhite20";
inline constexpr const char* CubanoWhiteMedium = "CubanoWhiteMedium";
inline constexpr const char* CubanoWhiteLevel = "CubanoWhiteLevel";
inline constexpr const char* CubanoWhiteMid = "CubanoWhiteMid";
inline constexpr const char* CubanoWhiteSmall = "CubanoWhiteSmall";
inline constexpr const char* CubanoWhite60 = "CubanoWhite60";
inline constexpr const char* CubanoWhite40 = "CubanoWhite40";
inline constexpr const char* CubanoWhite15 = "CubanoWhite15";
}  // namespace charset

// A charset that cannot be had stops start-up with the message returned: every text of it would
// be blank.
std::optional<std::string> registerGameCharsets(Charsets& charsets);

}  // namespace lm
