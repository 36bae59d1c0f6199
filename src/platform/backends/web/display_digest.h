// A fingerprint of what a frame would show: the display tree's drawn state, the alert on screen
// and the output size. Two equal digests draw the same picture, so a still screen is not drawn
// again and the page can stop asking for frames.
#pragma once
#include <cstdint>

#include "platform/engine/engine.h"

namespace lm {

std::uint64_t displayDigest(const Engine& engine, int outW, int outH);

}  // namespace lm
