// Which renderer a window should get: the accelerated one only when the GL driver behind it is
// hardware. On Mesa's software rasterisers SDL's own software renderer is several times cheaper
// than GL drawn by the CPU, and it keeps the GL stack out of memory.
#pragma once
#include <string>

namespace lm {

// A GL_RENDERER string that names a software rasteriser (llvmpipe, softpipe, swrast and the like).
bool isSoftwareGl(const std::string& glRenderer);

// Decides once SDL's video is up and before the window is made, so the window is created for the
// renderer it will have (and is mapped once). Software when asked for (SDL_RENDER_DRIVER=software,
// LIBGL_ALWAYS_SOFTWARE), on video drivers without GL, when the machine has no GPU device at all,
// or when GL on a hidden probe window reports a software rasteriser.
bool preferSoftwareRenderer();

}  // namespace lm
