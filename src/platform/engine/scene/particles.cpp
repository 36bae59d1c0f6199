// The one-shot particle emitter: emission at a steady rate, flight under a downward pull, spin,
// opacity ramps, and removal at the end of life or once off the screen.
//
// Model, per particle (all random draws from the engine's shared generator, in this order:
// speed, direction, start rotation, start scale):
//   speed     = speed + unit() * speedVariance           (units per second)
//   direction = angle + unit() * angleVariance           (degrees, clockwise from +x, as rotation)
//   rotation  = rotation + unit() * rotationVariance     (degrees), then + spin per second
//   scale     = scale + unit() * scaleVariance
// Weight is a downward acceleration of weight * 1000 units/s^2 (0.15 gives 150 units/s^2: a star
// thrown straight up at the slowest speed peaks after about 0.8 s, so the burst arcs gently down).
// With faceDirection the drawn rotation is the angle of flight plus the start rotation and spin.
#include "platform/engine/scene/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace lm {

namespace {
constexpr double kPullPerWeight = 1000;  // units/s^2 per unit of weight
double headingDeg(double vx, double vy) { return std::atan2(vy, vx) * 180.0 / M_PI; }
bool overlaps(const Rect& a, const Rect& b) {
  return !a.empty() && a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}
}  // namespace

ParticleEmitter::ParticleEmitter(EmitterConfig cfg, Random& random, Rect screen)
    : cfg_(std::move(cfg)), random_(random), screen_(screen) {}

std::shared_ptr<ParticleEmitter> ParticleEmitter::create(Group* parent, EmitterConfig cfg, Random& random,
                                                         Rect screen) {
  auto emitter = std::make_shared<ParticleEmitter>(std::move(cfg), random, screen);
  if (parent) parent->insert(emitter);
  return emitter;
}

void ParticleEmitter::start() {
  running_ = true;
  emittedMs_ = 0;
  emitCarry_ = 0;  // particles emitted so far in this run
}

void ParticleEmitter::update(double dtMs) {
  if (!(dtMs > 0)) dtMs = 0;
  const double dt = dtMs / 1000.0;

  for (auto& p : particles_) {
    double heading = headingDeg(p.vx, p.vy);
    p.vy += cfg_.weight * kPullPerWeight * dt;
    p.image->x += p.vx * dt;
    p.image->y += p.vy * dt;
    p.image->rotation += cfg_.spin * dt;
    if (cfg_.faceDirection) p.image->rotation += headingDeg(p.vx, p.vy) - heading;
    p.ageMs += dtMs;
    double alpha = std::min(1.0, cfg_.alphaStart + cfg_.alphaRisePerSec * p.ageMs / 1000.0);
    if (p.ageMs > cfg_.fadeAfterMs) alpha -= cfg_.alphaFallPerSec * (p.ageMs - cfg_.fadeAfterMs) / 1000.0;
    p.image->alpha = std::clamp(alpha, 0.0, 1.0);
  }

  std::erase_if(particles_, [this](const Particle& p) {
    bool gone = p.ageMs >= cfg_.lifeMs || (cfg_.removeOffScreen && !overlaps(p.image->contentBounds(), screen_));
    if (gone) remove(p.image.get());
    return gone;
  });

  if (!running_) return;
  // Count from the start of the run rather than per frame, so 25/s for 1000 ms gives exactly 25
  // whatever the frame lengths were.
  emittedMs_ = std::min(cfg_.durationMs, emittedMs_ + dtMs);
  double due = std::floor(emittedMs_ * cfg_.rate / 1000.0 + 1e-9);
  while (emitCarry_ < due) {
    double speed = cfg_.speed + random_.unit() * cfg_.speedVariance;
    double dir = (cfg_.angle + random_.unit() * cfg_.angleVariance) * M_PI / 180.0;
    double rot = cfg_.rotation + random_.unit() * cfg_.rotationVariance;
    double scale = cfg_.scale + random_.unit() * cfg_.scaleVariance;
    auto image = std::make_shared<ImageObject>();
    image->path = cfg_.image;
    image->width = cfg_.imageWidth;
    image->height = cfg_.imageHeight;
    image->setScale(scale);
    Particle p{image, speed * std::cos(dir), speed * std::sin(dir), 0};
    image->rotation = rot + (cfg_.faceDirection ? headingDeg(p.vx, p.vy) : 0);
    image->alpha = std::clamp(cfg_.alphaStart, 0.0, 1.0);
    insert(image);
    particles_.push_back(std::move(p));
    emitCarry_ += 1;
  }
  if (emittedMs_ >= cfg_.durationMs) running_ = false;
}

bool ParticleEmitter::done() const { return !running_ && emittedMs_ >= cfg_.durationMs && particles_.empty(); }

void ParticleEmitter::clearParticles() {
  // Clearing ends the effect for good: nothing more is emitted.
  for (auto& p : particles_) remove(p.image.get());
  particles_.clear();
  running_ = false;
  emittedMs_ = cfg_.durationMs;
}

}  // namespace lm
