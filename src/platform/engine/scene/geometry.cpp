// Affine transforms: composition, inversion, rotation and mapped bounds.
#include "platform/engine/scene/geometry.h"

#include <cmath>

namespace lm {

// Order matters: translate(10, 0) * scale(2, 2) takes (1, 0) to (12, 0), the reverse product to
// (22, 0).
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
  double det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};  // a collapsed transform maps nothing back
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is undone last, so it is itself passed through the inverted linear part and
  // negated.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotate(double degrees) {
  double r = degrees * M_PI / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Rect Affine::mapRect(const Rect& r) const {
  // Without this, the minimum and maximum below would turn crossed edges into a real box.
  if (r.empty()) return Rect::none();
  // Rotation can make any corner the outermost one, so all four are mapped.
  Point p[4] = {apply({r.left, r.top}), apply({r.right, r.top}), apply({r.left, r.bottom}), apply({r.right, r.bottom})};
  Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Point& q : p) {
    out.left = std::min(out.left, q.x);
    out.right = std::max(out.right, q.x);
    out.top = std::min(out.top, q.y);
    out.bottom = std::max(out.bottom, q.y);
  }
  return out;
}

}  // namespace lm
