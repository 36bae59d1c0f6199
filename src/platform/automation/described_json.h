// The screen's description as the page's accessible layer reads it: one JSON text, the same bytes
// for the same screen, so that the page is told only when something a player could be told changed.
#pragma once
#include <string>

#include "platform/engine/input/screen_description.h"

namespace lm {

// Bounds are in whole content units: a control sliding less than a unit is not news.
std::string describedJson(const ScreenDescription& description);

}  // namespace lm
