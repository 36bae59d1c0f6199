// WebGL batching: a frame's triangles recorded as draws and sent in one upload at its end, with the
// still run of first draws copied from the kept picture (gl_batch_kept.cpp) instead of drawn again.
#include "platform/backends/web/gl/gl_batch.h"

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

#include "platform/backends/web/gl/gl_programs.h"

namespace lm {

GlBatch::GlBatch() {
  auto [textured, plain] = makeGlPrograms();
  if (!textured) return;
  program_ = textured;
  screenLoc_ = glGetUniformLocation(textured, "screen");
  texLoc_ = glGetUniformLocation(textured, "tex");
  // Without the plain program, plain colours go through the white texel.
  plain_ = plain;
  if (plain_) plainScreenLoc_ = glGetUniformLocation(plain_, "screen");
  glGenBuffers(1, &buffer_);
  // Plain colours are recorded with a white texel, which either program can draw.
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // State no other code of the page changes, set once: the context keeps it from frame to frame.
  glUseProgram(program_);
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // As SDL blends: colour by source alpha, and the destination's alpha kept opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  EmscriptenWebGLContextAttributes attrs{};
  preserved_ = emscripten_webgl_get_context_attributes(emscripten_webgl_get_current_context(), &attrs) ==
                   EMSCRIPTEN_RESULT_SUCCESS && attrs.preserveDrawingBuffer;
}

GlBatch::~GlBatch() {
  if (kept_.fbo) glDeleteFramebuffers(1, &kept_.fbo);
  if (kept_.texture) glDeleteTextures(1, &kept_.texture);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (white_) glDeleteTextures(1, &white_);
  if (program_) glDeleteProgram(program_);
  if (plain_) glDeleteProgram(plain_);
}

void GlBatch::begin(int outW, int outH) {
  outW_ = outW;
  outH_ = outH;
  vertices_.clear();
  draws_.clear();
  runStart_ = 0;
  if (!program_) {
    glViewport(0, 0, outW, outH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  if (outW != screenW_ || outH != screenH_) {
    screenW_ = outW;
    screenH_ = outH;
    glViewport(0, 0, outW, outH);
    if (plain_) {
      glUseProgram(plain_);
      glUniform2f(plainScreenLoc_, static_cast<float>(outW), static_cast<float>(outH));
    }
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(outW), static_cast<float>(outH));
  }
  blend_ = true;
  texture_ = white_;
  clip_.reset();
}

void GlBatch::use(GLuint texture, bool blend) {
  if (!texture) texture = white_;
  if (texture == texture_ && blend == blend_) return;
  flush();
  texture_ = texture;
  blend_ = blend;
}

void GlBatch::clip(std::optional<PixelRect> rect) {
  flush();
  if (rect) rect->w = std::max(0, rect->w), rect->h = std::max(0, rect->h);
  clip_ = rect;
}

void GlBatch::quad(const Affine& m, const Rect& local, const Rect& uv, Rgba colour) {
  Point p0 = m.apply({local.left, local.top}), p1 = m.apply({local.right, local.top});
  Point p2 = m.apply({local.right, local.bottom}), p3 = m.apply({local.left, local.bottom});
  auto u0 = static_cast<float>(uv.left), v0 = static_cast<float>(uv.top);
  auto u1 = static_cast<float>(uv.right), v1 = static_cast<float>(uv.bottom);
  vertex(p0, u0, v0, colour);
  vertex(p1, u1, v0, colour);
  vertex(p2, u1, v1, colour);
  vertex(p0, u0, v0, colour);
  vertex(p2, u1, v1, colour);
  vertex(p3, u0, v1, colour);
}

void GlBatch::rounded(const Rect& px, double radius, Rgba colour) {
  radius = std::min({radius, px.width() / 2, px.height() / 2});
  const int steps = 8;  // per corner
  const Point centres[4] = {{px.right - radius, px.top + radius}, {px.right - radius, px.bottom - radius},
                            {px.left + radius, px.bottom - radius}, {px.left + radius, px.top + radius}};
  std::vector<Point> ring;
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      double a = (corner * 90.0 - 90.0 + 90.0 * i / steps) * M_PI / 180.0;
      ring.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  }
  Point c = px.centre();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    vertex(c, 0, 0, colour);
    vertex(ring[i], 0, 0, colour);
    vertex(ring[(i + 1) % ring.size()], 0, 0, colour);
  }
}

void GlBatch::flush() {
  if (vertices_.size() == runStart_) return;
  draws_.push_back({texture_, blend_, clip_, static_cast<GLint>(runStart_),
                    static_cast<GLsizei>(vertices_.size() - runStart_)});
  runStart_ = vertices_.size();
}

void GlBatch::replay(std::size_t from, std::size_t to, GLint base) {
  GLuint bound = 0, current = 0;
  std::optional<bool> blending;
  std::optional<std::optional<PixelRect>> scissor;
  for (std::size_t i = from; i < to; ++i) {
    const Draw& d = draws_[i];
    GLuint program = d.texture == white_ && plain_ ? plain_ : program_;
    if (program != current) glUseProgram(current = program);
    if (program == program_ && d.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = d.texture);
    if (blending != d.blend) {
      if (d.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blending = d.blend;
    }
    bool sameClip = scissor && scissor->has_value() == d.clip.has_value() &&
                    (!d.clip || ((*scissor)->x == d.clip->x && (*scissor)->y == d.clip->y &&
                                 (*scissor)->w == d.clip->w && (*scissor)->h == d.clip->h));
    if (!sameClip) {
      if (d.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(d.clip->x, outH_ - (d.clip->y + d.clip->h), d.clip->w, d.clip->h);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      scissor = d.clip;
    }
    glDrawArrays(GL_TRIANGLES, d.first - base, d.count);
  }
}

void GlBatch::end() {
  flush();
  if (draws_.empty() || !program_) {
    if (program_) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    shownVersion_ = 0;
    vertices_.clear();
    draws_.clear();
    runStart_ = 0;
    return;
  }
  // What of the frame can come from the kept picture: all of its draws, when this frame starts
  // with them and no longer run of first draws is the same as the last frame's; else that run,
  // kept now.
  std::size_t fromKept = 0;
  bool keepNow = false;
  // A run is kept once it has been the same for three frames: one that changes every other frame
  // would cost a copy each time and save nothing.
  std::size_t still = samePrefix(lastDraws_, lastVertices_);
  std::size_t steady = std::min(still, lastStill_);
  lastStill_ = still;
  // The kept run may be the whole frame (what moved over it has gone): it is copied back alone.
  bool keptFits = !kept_.draws.empty() && kept_.draws.size() <= draws_.size() && kept_.w == outW_ &&
                  kept_.h == outH_ && samePrefix(kept_.draws, kept_.vertices) == kept_.draws.size();
  if (keptFits && steady <= kept_.draws.size()) {
    fromKept = kept_.draws.size();
  } else if (steady > 0 && steady < draws_.size()) {
    fromKept = steady;
    keepNow = true;
  } else if (!keptFits) {
    kept_.draws.clear();
  } else {
    fromKept = kept_.draws.size();
  }
  // The copy of the kept picture: the whole of it, or, when the output still holds it with the
  // last frame's draws over it, the pieces those draws covered.
  auto copyAt = static_cast<GLint>(vertices_.size());
  if (fromKept) {
    if (!keepNow && shownVersion_ != 0 && shownVersion_ == keptVersion_) {
      for (const PixelRect& r : lastOver_) pushCopy(r);
    } else {
      pushCopy({0, 0, outW_, outH_});
    }
  }
  // One upload a frame (software WebGL pays for every upload far more than for the bytes in it),
  // of what is drawn: from the first draw after the kept picture on, unless a run is kept now.
  GLint base = !fromKept || keepNow ? 0 : fromKept < draws_.size() ? draws_[fromKept].first : copyAt;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((vertices_.size() - base) * sizeof(Vertex)),
               vertices_.data() + base, GL_STREAM_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, c)));
  if (keepNow) keep(fromKept);  // a longer run to keep
  if (!fromKept) {
    // The output starts black; the kept picture, opaque and as large as the output, covers it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else {
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, kept_.texture);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    auto copies = static_cast<GLsizei>(vertices_.size()) - copyAt;
    if (copies > 0) glDrawArrays(GL_TRIANGLES, copyAt - base, copies);
  }
  replay(fromKept, draws_.size(), base);
  // What the output holds for the next frame to start from.
  shownVersion_ = preserved_ && fromKept && drawnOver(fromKept, lastOver_) ? keptVersion_ : 0;
  vertices_.resize(static_cast<std::size_t>(copyAt));
  lastDraws_.swap(draws_);
  lastVertices_.swap(vertices_);
  vertices_.clear();
  draws_.clear();
  runStart_ = 0;
}

}  // namespace lm
