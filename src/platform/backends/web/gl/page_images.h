// The image scales the page has put under /data (web/loader.js fetches one pack of images per
// scale: the one the screen needs before the game starts, another only when the game asks).
#pragma once
#include <string>

namespace lm {

// Whether the scale's images ("", "@2x" or "@4x") are there; true on a page that packs nothing.
bool pageHasImageScale(const std::string& suffix);
// Asks the page for a scale's images; they arrive later, the revision changes and the loop wakes.
void pageWantImageScale(const std::string& suffix);
// Changes each time a pack of images has arrived: what was drawn before may be drawn sharper now.
int pageImagesRevision();

// The scale to draw with when the game wants `wanted`: that one if the page has it (else it is
// asked for), meanwhile the next larger scale the page has, else the largest smaller one.
std::string pageImageScaleFor(const std::string& wanted);

}  // namespace lm
