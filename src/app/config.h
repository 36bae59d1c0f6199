// Display configuration: the content area chosen once per launch from the device's model name
// and pixel size, and the frame and audio rates that every class shares.
#pragma once
#include <string>

namespace lm {

struct DisplayConfig {
  int displayClass = 6;  // 1..6, the first class whose test matches
  double width = 320, height = 480;  // content units
  int fps = 60;                      // the window's frames while something moves
  int audioRate = 44100;             // the mixer's samples a second
};

DisplayConfig chooseDisplay(const std::string& model, int pixelWidth, int pixelHeight);

}  // namespace lm
