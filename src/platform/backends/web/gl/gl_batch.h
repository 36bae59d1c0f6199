// Coloured, textured triangles sent to WebGL in as few draw calls as the texture, blending and
// clip changes allow, and with one upload of vertices a frame: a frame's draws are kept in a list
// and sent at end(). Coordinates are output pixels, (0, 0) at the top left.
#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/engine/scene/geometry.h"

namespace lm {

struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};


class GlBatch {
 public:
  GlBatch();
  ~GlBatch();
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;

  bool ok() const { return program_ != 0; }
  // Starts a frame of outW x outH pixels: viewport, clear to black, no clip.
  void begin(int outW, int outH);
  // Sends the frame's vertices in one upload and makes its draws.
  void end();

  // Texture for what follows (0: plain colour); opaque draws skip blending.
  void use(GLuint texture, bool blend = true);
  void clip(std::optional<PixelRect> rect);  // scissor in output pixels; nullopt: none

  // The rectangle local mapped by m; uv in 0..1 of the texture.
  void quad(const Affine& m, const Rect& local, const Rect& uv, Rgba colour);
  // A filled rectangle with rounded corners, in pixels.
  void rounded(const Rect& px, double radius, Rgba colour);
  // Closes the run of triangles drawn so far; what follows starts a new draw.
  void flush();

  GLuint white() const { return white_; }
  // A texture drawn from was deleted: what was kept of earlier frames may show it.
  void forgetKept();
  // The output's pixels may be gone: the next frame draws all of them.
  void outputLost() { shownVersion_ = 0; }

 private:
  struct Vertex {
    float x, y, u, v;
    Rgba c;
  };
  void vertex(Point p, float u, float v, Rgba c) {
    vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), u, v, c});
  }
  GLuint program_ = 0, buffer_ = 0, white_ = 0;
  GLuint plain_ = 0;  // the program for plain colours (none: they go through the white texel)
  GLint screenLoc_ = -1, texLoc_ = -1, plainScreenLoc_ = -1;
  // One draw call: a run of the frame's vertices with the state it is drawn in.
  struct Draw {
    GLuint texture;
    bool blend;
    std::optional<PixelRect> clip;
    GLint first;
    GLsizei count;
    bool operator==(const Draw& o) const {
      return texture == o.texture && blend == o.blend && first == o.first && count == o.count &&
             clip.has_value() == o.clip.has_value() &&
             (!clip || (clip->x == o.clip->x && clip->y == o.clip->y && clip->w == o.clip->w && clip->h == o.clip->h));
    }
  };
  // How many of this frame's first draws, vertices and all, are those of `draws` over `vertices`.
  std::size_t samePrefix(const std::vector<Draw>& draws, const std::vector<Vertex>& vertices) const;
  // Draws from..to of this frame's; base is the first vertex of the upload.
  void replay(std::size_t from, std::size_t to, GLint base);
  void keep(std::size_t draws);  // draws the first `draws` into the kept picture
  void pushCopy(const PixelRect& r);  // a quad copying r of the kept picture into the output
  // Where draws from..end of this frame fall, in whole pixels, one piece a quad; false when they
  // cover so much that copying the whole kept picture back costs less.
  bool drawnOver(std::size_t from, std::vector<PixelRect>& out) const;
  // The picture of a run of first draws that stayed the same from frame to frame (the background
  // and what lies still under a moving part), kept in a texture of the output's size and copied
  // back opaque, whole or where something was drawn over it, while those draws stay the same.
  struct Kept {
    GLuint fbo = 0, texture = 0;
    int w = 0, h = 0;
    std::vector<Draw> draws;
    std::vector<Vertex> vertices;
  };
  Kept kept_;
  std::vector<Draw> lastDraws_;
  std::vector<Vertex> lastVertices_;
  std::size_t lastStill_ = 0;  // how many first draws of the last frame were those of the one before
  // A page whose drawing buffer is preserved still shows the last frame when the next begins: if
  // that was the kept picture with a few draws over it, only where those fell need be copied back.
  bool preserved_ = false;
  std::uint64_t keptVersion_ = 0;   // moves on each time the kept picture is drawn afresh
  std::uint64_t shownVersion_ = 0;  // the kept picture the output holds under lastOver_; 0: none
  std::vector<PixelRect> lastOver_;
  int outW_ = 0;
  int screenW_ = 0, screenH_ = 0;  // the size the viewport and the programs' uniforms are set for
  GLuint texture_ = 0;
  bool blend_ = true;
  std::optional<PixelRect> clip_;
  int outH_ = 0;
  std::size_t runStart_ = 0;  // the first vertex not yet in a draw
  std::vector<Vertex> vertices_;
  std::vector<Draw> draws_;
};

}  // namespace lm
