#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// A particle effect with a small emission model the window host draws as dots: a rate per
// second and an optional burst at play, each particle living `lifetime` seconds and drifting
// outwards at `startSpeed` in world space. It runs on game time. Its own little random
// sequence never touches the game's seeded random engine.
class ParticleEffect : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };

  ParticleEffect();

  // Starts emitting (with the effects on its descendants unless told otherwise).
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives. With `destroyWhenStopped` the object is
  // destroyed once the last particle is gone.
  void Stop(bool withChildren = true);
  // Removes every live particle at once.
  void Clear(bool withChildren = true);
  // Emitting (Play was called and neither Stop nor the end of a non-looping duration came).
  bool IsPlaying() const { return playing_; }
  // Emitting or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // How many times Play was called (tests).
  int PlayCount() const { return playCount_; }

  bool playOnAwake = true;
  bool loop = true;
  // Emission time of one cycle when not looping.
  float duration = 1;
  float emissionRate = 10;
  int burstCount = 0;
  float lifetime = 1;
  float startSpeed = 1;
  float startSize = 0.2f;
  Color color{1, 1, 1, 1};
  int maxParticles = 32;
  bool destroyWhenStopped = false;
  // Lives in interface space (on an object with a RectTransform): particles start at the rect's
  // centre, their positions are offsets from it in interface units (x across, z up) and
  // startSize is in interface units too. The window host draws them with the interface.
  bool interfaceSpace = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaySelf();
  void StopSelf();
  void Emit(int count);
  float NextRandom();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool stopRequested_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
  int playCount_ = 0;
};

}  // namespace tw
