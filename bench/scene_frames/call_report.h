// Where a frame's time goes: each draw call of a logged frame replayed and flushed on its own,
// the costliest ones described (kind, texture, blending, area covered).
#pragma once
#include <cstdio>

#include "bench/scene_frames/draw_log.h"
#include "bench/scene_frames/floor_replay.h"

namespace lm::bench {

// Prints the top calls of frame by median time over passes replays, and the share they take.
void reportCalls(std::FILE* out, FloorTarget& floor, const DrawLog& log, const LoggedFrame& frame, int top,
                 int passes = 40);

}  // namespace lm::bench
