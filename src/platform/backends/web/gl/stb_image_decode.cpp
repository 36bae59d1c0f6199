// The one translation unit that holds stb_image's code.
#include "platform/backends/web/gl/stb_image_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WRITE
#include <stb/stb_image.h>

#include "platform/services/outside_files.h"

namespace lm {

DecodedImage decodeImageFile(const std::string& path, std::string* error) {
  DecodedImage out;
  // The header first: a forged size would have the decoder ask for gigabytes before it fails.
  if (std::optional<std::string> refused = refuseImage(path)) {
    if (error) *error = "refused before decoding: " + *refused;
    return out;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
    return out;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  out.opaque = true;
  for (std::size_t i = 3; i < out.pixels.size(); i += 4)
    if (out.pixels[i] != 255) {
      out.opaque = false;
      break;
    }
  return out;
}

}  // namespace lm
