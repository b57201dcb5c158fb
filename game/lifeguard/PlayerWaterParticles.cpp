/*
 * Plays or stops the two splash sets as the static water events arrive, each set following its own
 * event.
 */
#include "lifeguard/PlayerWaterParticles.h"

#include "lifeguard/AgentInWaterController.h"
#include "platform/presentation/ParticleEffect.h"

namespace tw {

void PlayerWaterParticles::SetPlaying(const std::vector<Ref<ParticleEffect>>& effects, bool playing) {
  for (auto& e : effects) {
    ParticleEffect* effect = e.Get();
    if (!effect) continue;
    if (playing) {
      effect->Play();
    } else {
      effect->Stop();
    }
  }
}

void PlayerWaterParticles::Start() { SetPlaying(waterParticles, false); }

void PlayerWaterParticles::OnEnable() {
  water_ = AgentInWaterController::OnWaterStateChanged.Subscribe([this](bool on) { SetPlaying(waterParticles, on); });
  semiWater_ = AgentInWaterController::OnSemiWaterStateChanged.Subscribe(
      [this](bool on) { SetPlaying(semiWaterParticles, on); });
}

// The events are static and the handlers hold this, so the subscriptions must end before the
// component goes.
void PlayerWaterParticles::OnDisable() {
  water_.Reset();
  semiWater_.Reset();
}

}  // namespace tw
