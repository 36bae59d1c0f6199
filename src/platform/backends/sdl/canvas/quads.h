// Transformed, coloured quads and rounded panels pushed to an SDL_Renderer as geometry.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/engine/scene/geometry.h"

namespace lm {

// Collects triangles for one SDL_RenderGeometry call (one texture, or none).
class QuadBatch {
 public:
  // The rectangle local (in the quad's own units) mapped by m; uv in 0..1 of the texture.
  void add(const Affine& m, const Rect& local, const Rect& uv, SDL_Color colour);
  // A filled rectangle with rounded corners, already in pixels.
  void addRounded(const Rect& px, double radius, SDL_Color colour);
  void draw(SDL_Renderer* renderer, SDL_Texture* texture);  // draws and empties the batch
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// An opaque panel with rounded corners, in pixels: the body as plain rectangle fills without
// blending (which the software renderer does many times faster than triangles) and only the
// four corners as geometry. Edges are snapped to whole pixels so the pieces meet exactly.
void fillRoundedOpaque(SDL_Renderer* renderer, const Rect& px, double radius, SDL_Color colour);

}  // namespace lm
