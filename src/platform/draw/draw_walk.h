// The one walk of an engine's display tree onto a canvas: transforms and opacity multiplied down
// the tree, masks as clip rectangles, and the alert on screen over it all.
#pragma once
#include "platform/draw/canvas.h"

namespace lm {

class Engine;

// The letterbox an output of outW x outH pixels shows the engine's content in.
Letterbox outputLetterbox(const Engine& engine, int outW, int outH);

// Draws the stage and the alert on screen into canvas, for an output of outW x outH pixels.
void drawFrame(const Engine& engine, Canvas& canvas, int outW, int outH);

// tint with its opacity multiplied by alpha (0..1).
Color modulate(Color tint, double alpha);

}  // namespace lm
