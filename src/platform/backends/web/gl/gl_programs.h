// The batch's two WebGL programs over one vertex layout (pos, uv, colour in output pixels): a
// texture times the vertex colour, and the vertex colour alone.
#pragma once
#include <GLES2/gl2.h>

namespace lm {

struct GlPrograms {
  GLuint textured = 0, plain = 0;  // 0: could not be made (plain may be missing alone)
};

// Compiles and links both; failures are logged on stderr.
GlPrograms makeGlPrograms();

}  // namespace lm
