// Display configuration: the content area chosen once per launch from the device's model name
// and pixel size, and the settings shared by every class.
#pragma once
#include <string>

namespace lm {

struct DisplayConfig {
  int displayClass = 6;  // 1..6, the first class whose test matches
  double width = 320, height = 480;  // content units
  bool centred = true;               // "platform default" alignment for classes 1 and 2
  std::string scale = "letterbox";
  int fps = 60;
  int audioRate = 44100;
  bool antialias = true;
};

DisplayConfig chooseDisplay(const std::string& model, int pixelWidth, int pixelHeight);

// The image variant suffix for pixels per content unit: "@4x" at 4 or more, "@2x" at 2 or more.
const char* imageSuffixFor(double pixelsPerUnit);

}  // namespace lm
