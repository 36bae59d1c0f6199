// The letterbox mapping: content units scaled uniformly into the output and centred in it.
#pragma once
#include <algorithm>

#include "platform/engine/scene/geometry.h"

namespace lm {

struct Letterbox {
  double scale = 1, offsetX = 0, offsetY = 0;

  static Letterbox fit(double contentW, double contentH, double outW, double outH) {
    Letterbox lb;
    if (contentW <= 0 || contentH <= 0 || outW <= 0 || outH <= 0) return lb;
    lb.scale = std::min(outW / contentW, outH / contentH);
    lb.offsetX = (outW - contentW * lb.scale) / 2;
    lb.offsetY = (outH - contentH * lb.scale) / 2;
    return lb;
  }
  Affine toPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Point toContent(Point pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }
};

}  // namespace lm
