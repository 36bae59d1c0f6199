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

}  // namespace lm
