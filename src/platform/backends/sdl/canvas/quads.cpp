// Geometry batches: two triangles per quad, a triangle fan per rounded panel.
#include "platform/backends/sdl/canvas/quads.h"

#include <algorithm>
#include <cmath>

namespace lm {

// Turns rectangles and rounded panels into indexed triangles for SDL_RenderGeometry. QuadBatch
// gathers any number of shapes, each indexing from the vertex count at its start, and draw()
// submits them together and empties the batch. fillRoundedOpaque() works apart from the batch and
// draws at once, using rectangle fills for all but the corners.
void QuadBatch::add(const Affine& m, const Rect& local, const Rect& uv, SDL_Color colour) {
  int base = static_cast<int>(vertices_.size());
  const Point corners[4] = {{local.left, local.top}, {local.right, local.top}, {local.right, local.bottom},
                            {local.left, local.bottom}};
  const Point tex[4] = {{uv.left, uv.top}, {uv.right, uv.top}, {uv.right, uv.bottom}, {uv.left, uv.bottom}};
  for (int i = 0; i < 4; ++i) {
    Point p = m.apply(corners[i]);
    vertices_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, colour,
                         {static_cast<float>(tex[i].x), static_cast<float>(tex[i].y)}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::addRounded(const Rect& px, double radius, SDL_Color colour) {
  // A radius above half the shorter side would make the corner arcs cross; a 100 x 20 panel asked
  // for 12 gets 10.
  radius = std::min({radius, px.width() / 2, px.height() / 2});
  int base = static_cast<int>(vertices_.size());
  Point c = px.centre();
  vertices_.push_back({{static_cast<float>(c.x), static_cast<float>(c.y)}, colour, {0, 0}});
  const int steps = 8;  // per corner
  const Point centres[4] = {{px.right - radius, px.top + radius}, {px.right - radius, px.bottom - radius},
                            {px.left + radius, px.bottom - radius}, {px.left + radius, px.top + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      // With y pointing down, -90 degrees is straight up, so corner 0 (top right) sweeps from -90
      // to 0 and the four arcs run clockwise into one outline.
      double a = (corner * 90.0 - 90.0 + 90.0 * i / steps) * M_PI / 180.0;
      Point p{centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)};
      vertices_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, colour, {0, 0}});
    }
  }
  // The ring leaves out the centre vertex: 4 corners of 9 points make 36. The modulo below joins
  // the last point back to the first and closes the panel.
  int ring = static_cast<int>(vertices_.size()) - base - 1;
  for (int i = 0; i < ring; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % ring);
  }
}

void fillRoundedOpaque(SDL_Renderer* renderer, const Rect& px, double radius, SDL_Color colour) {
  // Edges are rounded before any size is derived, so the fills and the corner fans share the same
  // whole-pixel borders.
  int l = static_cast<int>(std::lround(px.left)), t = static_cast<int>(std::lround(px.top));
  int r = static_cast<int>(std::lround(px.right)), b = static_cast<int>(std::lround(px.bottom));
  int rad = static_cast<int>(std::lround(std::min({radius, (r - l) / 2.0, (b - t) / 2.0})));
  if (r <= l || b <= t) return;
  // The corners are drawn after the caller's blend mode is back, so they need full alpha to match
  // the body.
  colour.a = 255;
  SDL_BlendMode was;
  SDL_GetRenderDrawBlendMode(renderer, &was);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
  // A full-height middle column and two side strips that leave the corners free. For a 100 x 60
  // panel at the origin with radius 12 they are {12, 0, 76, 60}, {0, 12, 12, 36} and {88, 12, 12,
  // 36}.
  const SDL_Rect body[3] = {{l + rad, t, r - l - 2 * rad, b - t}, {l, t + rad, rad, b - t - 2 * rad},
                            {r - rad, t + rad, rad, b - t - 2 * rad}};
  SDL_RenderFillRects(renderer, body, 3);
  SDL_SetRenderDrawBlendMode(renderer, was);
  if (rad <= 0) return;
  // Quarter discs about the corners' centres, as fans.
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  const int steps = 8;
  const SDL_Point centres[4] = {{r - rad, t + rad}, {r - rad, b - rad}, {l + rad, b - rad}, {l + rad, t + rad}};
  for (int corner = 0; corner < 4; ++corner) {
    int base = static_cast<int>(v.size());
    auto cx = static_cast<float>(centres[corner].x), cy = static_cast<float>(centres[corner].y);
    v.push_back({{cx, cy}, colour, {0, 0}});
    for (int i = 0; i <= steps; ++i) {
      double a = (corner * 90.0 - 90.0 + 90.0 * i / steps) * M_PI / 180.0;
      v.push_back({{static_cast<float>(cx + rad * std::cos(a)), static_cast<float>(cy + rad * std::sin(a))}, colour, {0, 0}});
      // The first arc point has no predecessor to pair with; from then on each point closes a
      // triangle with the centre and the point before it, 8 per corner.
      if (i > 0) {
        idx.push_back(base);
        idx.push_back(base + i);
        idx.push_back(base + i + 1);
      }
    }
  }
  SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Without a texture the triangles use the renderer's current draw blend mode, so the caller sets
// that first when colours are translucent.
void QuadBatch::draw(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace lm
