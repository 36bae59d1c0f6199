// The batch's kept picture: a run of first draws that stood still, drawn once into a texture and
// copied back while it stays the same; with the page's drawing buffer preserved, only the pixels
// the last frame drew over it are copied back.
#include "platform/backends/web/gl/gl_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lm {

void GlBatch::forgetKept() {
  kept_.draws.clear();
  kept_.vertices.clear();
  lastDraws_.clear();
  lastVertices_.clear();
  lastStill_ = 0;
  shownVersion_ = 0;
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
  ++keptVersion_;
}

void GlBatch::pushCopy(const PixelRect& r) {
  // Pixel for pixel from the kept picture, whose rows run bottom up.
  const float w = static_cast<float>(outW_), h = static_cast<float>(outH_);
  const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const auto x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const Rgba white{};
  vertices_.push_back({x0, y0, x0 / w, 1 - y0 / h, white});
  vertices_.push_back({x1, y0, x1 / w, 1 - y0 / h, white});
  vertices_.push_back({x1, y1, x1 / w, 1 - y1 / h, white});
  vertices_.push_back({x0, y0, x0 / w, 1 - y0 / h, white});
  vertices_.push_back({x1, y1, x1 / w, 1 - y1 / h, white});
  vertices_.push_back({x0, y1, x0 / w, 1 - y1 / h, white});
}

bool GlBatch::drawnOver(std::size_t from, std::vector<PixelRect>& out) const {
  // Past this many pieces, or half the output, one copy of the whole picture costs less.
  constexpr std::size_t kMostPieces = 128;
  const long long most = static_cast<long long>(outW_) * outH_ / 2;
  long long area = 0;
  out.clear();
  for (std::size_t i = from; i < draws_.size(); ++i) {
    const Draw& d = draws_[i];
    // Each quad (or pair of triangles) on its own: a few small pieces spread over the output are
    // far fewer pixels than the box around them all.
    for (GLint v = d.first; v < d.first + d.count; v += 6) {
      float x0 = vertices_[v].x, y0 = vertices_[v].y, x1 = x0, y1 = y0;
      for (GLint k = v; k < std::min(v + 6, d.first + d.count); ++k) {
        x0 = std::min(x0, vertices_[k].x), x1 = std::max(x1, vertices_[k].x);
        y0 = std::min(y0, vertices_[k].y), y1 = std::max(y1, vertices_[k].y);
      }
      // Whole pixels, a pixel wider all round: every pixel the triangles touch is inside.
      int l = std::max(0, static_cast<int>(std::floor(x0)) - 1), t = std::max(0, static_cast<int>(std::floor(y0)) - 1);
      int r = std::min(outW_, static_cast<int>(std::ceil(x1)) + 1), b = std::min(outH_, static_cast<int>(std::ceil(y1)) + 1);
      if (d.clip) {
        l = std::max(l, d.clip->x), t = std::max(t, d.clip->y);
        r = std::min(r, d.clip->x + d.clip->w), b = std::min(b, d.clip->y + d.clip->h);
      }
      if (r <= l || b <= t) continue;
      area += static_cast<long long>(r - l) * (b - t);
      out.push_back({l, t, r - l, b - t});
      if (out.size() > kMostPieces || area > most) return false;
    }
  }
  return true;
}

}  // namespace lm
