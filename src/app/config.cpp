// Display classes, tried in order; the first whose test matches wins.
#include "app/config.h"

namespace lm {

DisplayConfig chooseDisplay(const std::string& model, int pixelWidth, int pixelHeight) {
  auto startsWith = [&](const char* prefix) { return model.rfind(prefix, 0) == 0; };
  // Compare the ratio without dividing, so that exactly 1.7 and 1.6 fall into their classes.
  auto ratioAtLeast = [&](int tenths) {
    return pixelWidth > 0 && static_cast<long long>(pixelHeight) * 10 >= static_cast<long long>(pixelWidth) * tenths;
  };
  DisplayConfig c;
  if (startsWith("iPad")) {
    c.displayClass = 1, c.width = 360, c.height = 480;
  } else if (startsWith("iP") && pixelHeight > 960) {
    c.displayClass = 2, c.width = 320, c.height = 568;
  } else if (startsWith("iP")) {
    c.displayClass = 3, c.width = 320, c.height = 480;
  } else if (ratioAtLeast(17)) {
    c.displayClass = 4, c.width = 320, c.height = 570;
  } else if (ratioAtLeast(16)) {
    c.displayClass = 5, c.width = 320, c.height = 512;
  } else {
    c.displayClass = 6, c.width = 320, c.height = 480;
  }
  return c;
}

}  // namespace lm
