// WebGL batching: one shader (texture times vertex colour), triangles in one growing buffer.
#include "platform/backends/web/gl_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backends/web/gl_programs.h"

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

void GlBatch::forgetKept() {
  kept_.draws.clear();
  kept_.vertices.clear();
  lastDraws_.clear();
  lastVertices_.clear();
  lastStill_ = 0;
}

std::size_t GlBatch::samePrefix(const std::vector<Draw>& draws, const std::vector<Vertex>& vertices) const {
  std::size_t n = 0;
  while (n < draws.size() && n < draws_.size() && draws[n] == draws_[n]) {
    const Draw& d = draws_[n];
    auto end = static_cast<std::size_t>(d.first + d.count);
    if (end > vertices.size() || end > vertices_.size() ||
        std::memcmp(vertices.data() + d.first, vertices_.data() + d.first, sizeof(Vertex) * d.count) != 0)
      break;
    ++n;
  }
  return n;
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

void GlBatch::keep(std::size_t draws) {
  if (!kept_.fbo || kept_.w != outW_ || kept_.h != outH_) {
    if (!kept_.fbo) glGenFramebuffers(1, &kept_.fbo);
    if (!kept_.texture) glGenTextures(1, &kept_.texture);
    glBindTexture(GL_TEXTURE_2D, kept_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, outW_, outH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Drawn back at its own size: every pixel from its own texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept_.texture, 0);
    kept_.w = outW_;
    kept_.h = outH_;
  }
  // The first `draws` into the kept picture, on black as the output starts.
  glBindFramebuffer(GL_FRAMEBUFFER, kept_.fbo);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  replay(0, draws, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  kept_.draws.assign(draws_.begin(), draws_.begin() + static_cast<std::ptrdiff_t>(draws));
  const Draw& last = draws_[draws - 1];
  kept_.vertices.assign(vertices_.begin(), vertices_.begin() + last.first + last.count);
}

void GlBatch::end() {
  flush();
  if (draws_.empty() || !program_) {
    if (program_) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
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
  bool keptFits = !kept_.draws.empty() && kept_.draws.size() < draws_.size() && kept_.w == outW_ &&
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
  // The copy of the kept picture: the whole output, the texture's rows bottom up.
  auto copyAt = static_cast<GLint>(vertices_.size());
  if (fromKept) {
    const float w = static_cast<float>(outW_), h = static_cast<float>(outH_);
    const Rgba white{};
    vertices_.push_back({0, 0, 0, 1, white});
    vertices_.push_back({w, 0, 1, 1, white});
    vertices_.push_back({w, h, 1, 0, white});
    vertices_.push_back({0, 0, 0, 1, white});
    vertices_.push_back({w, h, 1, 0, white});
    vertices_.push_back({0, h, 0, 0, white});
  }
  // One upload a frame (software WebGL pays for every upload far more than for the bytes in it),
  // of what is drawn: from the first draw after the kept picture on, unless a run is kept now.
  GLint base = fromKept && !keepNow ? draws_[fromKept].first : 0;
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
    glDrawArrays(GL_TRIANGLES, copyAt - base, 6);
  }
  replay(fromKept, draws_.size(), base);
  vertices_.resize(static_cast<std::size_t>(copyAt));
  lastDraws_.swap(draws_);
  lastVertices_.swap(vertices_);
  vertices_.clear();
  draws_.clear();
  runStart_ = 0;
}

}  // namespace lm
