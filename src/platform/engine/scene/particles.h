// A particle emitter: a group whose children are the live particles, advanced every frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/display.h"

namespace lm {

class Random;

struct EmitterConfig {
  std::string image;          // particle image
  double imageWidth = 0, imageHeight = 0;
  double rate = 25;           // particles per second
  double durationMs = 1000;   // emission time; one-shot
  double speed = 125, speedVariance = 275;        // units per second: speed + up to variance
  double angle = 0, angleVariance = 360;          // direction, degrees
  double rotation = 0, rotationVariance = 360;    // start rotation, degrees
  double spin = 10;                                // degrees per second
  double weight = 0.15;       // downward pull: units/s added per frame-second scaled (see .cpp)
  double scale = 0.1, scaleVariance = 0.9;
  bool faceDirection = false;  // each particle turns to face its direction of flight
  bool removeOffScreen = true;
  double lifeMs = 4000;
  double alphaStart = 0.25, alphaRisePerSec = 100;  // ramp in
  double fadeAfterMs = 3000, alphaFallPerSec = 1;   // ramp out
};

class ParticleEmitter : public Group {
 public:
  ParticleEmitter(EmitterConfig cfg, Random& random, Rect screen);
  static std::shared_ptr<ParticleEmitter> create(Group* parent, EmitterConfig cfg, Random& random, Rect screen);
  void start();            // one-shot emission from now
  void update(double dtMs);  // emit, move, age and remove particles
  bool done() const;       // emission over and no particle left
  void clearParticles();
  std::size_t liveCount() const { return particles_.size(); }

 private:
  struct Particle {
    std::shared_ptr<ImageObject> image;
    double vx, vy, ageMs;
  };
  EmitterConfig cfg_;
  Random& random_;
  Rect screen_;  // content area, in content units
  bool running_ = false;
  double emittedMs_ = 0, emitCarry_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace lm
