/*
 * Simulates a small pool of particles on game time. Play and Stop walk the object tree and change
 * each effect's flags; Update ages and moves particles, emits new ones, and finishes a stop once
 * the pool is empty. Emission comes after ageing, so new particles are first aged on the following
 * Update.
 */
#include "platform/presentation/ParticleEffect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace tw {
namespace {
// Visits the effects on `object` and, when asked, on its active descendants; allocates nothing.
template <class F>
void ForEachEffect(GameObject& object, bool withChildren, F&& f) {
  for (auto& c : object.Components())
    if (auto* e = dynamic_cast<ParticleEffect*>(c.get()); e && !object.DestroyRequested()) f(*e);
  if (!withChildren) return;
  for (Transform* child : object.transform().Children()) {
    GameObject& o = child->gameObject();
    // An inactive child hides its whole subtree from the walk.
    if (o.ActiveSelf()) ForEachEffect(o, true, f);
  }
}
}  // namespace

ParticleEffect::ParticleEffect() { particles_.reserve(32); }

void ParticleEffect::Play(bool withChildren) {
  ForEachEffect(gameObject(), withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren) {
  ForEachEffect(gameObject(), withChildren, [](ParticleEffect& e) { e.StopSelf(); });
}

void ParticleEffect::Clear(bool withChildren) {
  ForEachEffect(gameObject(), withChildren, [](ParticleEffect& e) { e.particles_.clear(); });
}

void ParticleEffect::PlaySelf() {
  ++playCount_;
  stopRequested_ = false;
  // Playing again while already emitting only counts the call: no second burst, and the duration
  // isn't restarted.
  if (playing_) return;
  playing_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
  if (static_cast<int>(particles_.capacity()) < maxParticles) particles_.reserve(maxParticles);
  if (burstCount > 0) Emit(burstCount);
}

void ParticleEffect::StopSelf() {
  // Stopping an effect that never played still raises the request, so with `destroyWhenStopped`
  // its next Update destroys the object.
  if (!playing_ && stopRequested_) return;
  playing_ = false;
  stopRequested_ = true;
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // A hidden effect shows nothing; it is not "stopped" in the sense that destroys it.
  playing_ = false;
  stopRequested_ = false;
  particles_.clear();
}

// The state must stay nonzero, since xorshift maps zero to zero; the seed is nonzero and the steps
// preserve that.
float ParticleEffect::NextRandom() {
  // xorshift32: enough for scattering dots, and independent of the game's random engine.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEffect::Emit(int count) {
  const Vec3 origin = interfaceSpace ? Vec3{} : transform().Position();
  // Particles over the cap are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = NextRandom() * 2 * Mathf::PI;
    float speed = startSpeed * (0.5f + 0.5f * NextRandom());
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, 0.5f * speed * NextRandom(), std::sin(angle) * speed};
    p.lifetime = lifetime * (0.75f + 0.25f * NextRandom());
    particles_.push_back(p);
  }
}

void ParticleEffect::Update() {
  float dt = Time::Get().DeltaTime();
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Fills the gap with the last particle, so order isn't kept; `i` stays put so the moved one
      // is aged too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_) {
    playTime_ += dt;
    if (!loop && playTime_ >= duration) {
      StopSelf();
    } else if (emissionRate > 0) {
      // Carries fractions between frames: at rate 10 and dt 0.016 each frame adds 0.16, so the
      // seventh reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += emissionRate * dt;
      int n = static_cast<int>(emitDebt_);
      if (n > 0) {
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
      }
    }
  }
  if (!playing_ && stopRequested_ && particles_.empty()) {
    stopRequested_ = false;
    if (destroyWhenStopped) Destroy(gameObject());
  }
}

}  // namespace tw
