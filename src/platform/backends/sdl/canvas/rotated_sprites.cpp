// Rotated sprite cache: decomposing the transform, rotating with nearest sampling, LRU eviction.
#include "platform/backends/sdl/canvas/rotated_sprites.h"

#include <cmath>
#include <vector>

namespace lm {

bool RotatedSprites::find(std::uint64_t sourceId, SDL_Surface* source, const Affine& m, const Rect& local,
                          Blit& out) {
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || source->w <= 0 || source->h <= 0)
    return false;
  // The linear part from source pixels to output pixels must be s * rotation.
  const double kx = local.width() / source->w, ky = local.height() / source->h;
  const double m00 = m.a * kx, m01 = m.c * ky, m10 = m.b * kx, m11 = m.d * ky;
  const double s = std::hypot(m00, m10);
  if (!(s > 0) || std::abs(m00 - m11) > 1e-6 * s || std::abs(m01 + m10) > 1e-6 * s) return false;
  const int w = static_cast<int>(std::lround(s * source->w)), h = static_cast<int>(std::lround(s * source->h));
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return false;
  int step = static_cast<int>(std::lround(std::atan2(m10, m00) / (2 * M_PI) * angleSteps)) % angleSteps;
  if (step < 0) step += angleSteps;

  Key key{sourceId, w, h, step};
  auto it = index_.find(key);
  if (it != index_.end()) {
    items_.splice(items_.begin(), items_, it->second);
  } else {
    int tw = 0, th = 0;
    SDL_Texture* t = make(source, w, h, step, tw, th);
    if (!t) return false;
    std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4;
    items_.push_front({key, t, tw, th, bytes});
    index_[key] = items_.begin();
    bytes_ += bytes;
    while (bytes_ > byteBudget && items_.size() > 1) {
      Item& old = items_.back();
      SDL_DestroyTexture(old.texture);
      bytes_ -= old.bytes;
      index_.erase(old.key);
      items_.pop_back();
    }
  }
  const Item& item = items_.front();
  Point c = m.apply(local.centre());
  out.texture = item.texture;
  out.dst = {static_cast<int>(std::lround(c.x - item.w / 2.0)), static_cast<int>(std::lround(c.y - item.h / 2.0)),
             item.w, item.h};
  return true;
}

SDL_Texture* RotatedSprites::make(SDL_Surface* source, int w, int h, int step, int& outW, int& outH) {
  const double theta = 2 * M_PI * step / angleSteps, cs = std::cos(theta), sn = std::sin(theta);
  // The rotated box, with a pixel of margin so no edge texel is cut (less a hair, so that the
  // cosine of a quarter turn, not quite 0, adds no column).
  outW = static_cast<int>(std::ceil(std::abs(cs) * w + std::abs(sn) * h - 1e-9)) + 2;
  outH = static_cast<int>(std::ceil(std::abs(sn) * w + std::abs(cs) * h - 1e-9)) + 2;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return nullptr;
  // Output pixel centre -> source pixel: undo the rotation, then the scale to source pixels.
  const double kx = static_cast<double>(source->w) / w, ky = static_cast<double>(source->h) / h;
  const double cx = outW / 2.0, cy = outH / 2.0, sx0 = source->w / 2.0, sy0 = source->h / 2.0;
  const int pitch = source->pitch / 4, dpitch = dst->pitch / 4;
  const auto* in = static_cast<const Uint32*>(source->pixels);
  auto* px = static_cast<Uint32*>(dst->pixels);
  // Source position in 16.16 fixed point, stepped along each row.
  const double dux = cs * kx, dvx = -sn * ky, duy = sn * kx, dvy = cs * ky;
  const std::int64_t sw = static_cast<std::int64_t>(source->w) << 16, sh = static_cast<std::int64_t>(source->h) << 16;
  const auto du = static_cast<std::int64_t>(std::lround(dux * 65536));
  const auto dv = static_cast<std::int64_t>(std::lround(dvx * 65536));
  for (int j = 0; j < outH; ++j) {
    const double py = j + 0.5 - cy, px0 = 0.5 - cx;
    auto u = static_cast<std::int64_t>(std::floor((dux * px0 + duy * py + sx0) * 65536));
    auto v = static_cast<std::int64_t>(std::floor((dvx * px0 + dvy * py + sy0) * 65536));
    Uint32* row = px + j * dpitch;
    for (int i = 0; i < outW; ++i, u += du, v += dv)
      row[i] = (u >= 0 && v >= 0 && u < sw && v < sh) ? in[(v >> 16) * pitch + (u >> 16)] : 0;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, dst);
  SDL_FreeSurface(dst);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

void RotatedSprites::clear() {
  for (Item& item : items_) SDL_DestroyTexture(item.texture);
  items_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace lm
