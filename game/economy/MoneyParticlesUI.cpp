/*
 * Plays one of two particle effects when the wallet reports money added or spent, listening only
 * while enabled.
 */
#include "economy/MoneyParticlesUI.h"

#include "core/MoneyGlobalController.h"
#include "platform/presentation/ParticleEffect.h"

namespace tw {

void MoneyParticlesUI::OnEnable() {
  subscriptions_ += MoneyGlobalController::OnMoneyAdded.Subscribe([this](int, std::string_view) { MoneyAdd(); });
  subscriptions_ += MoneyGlobalController::OnMoneySpent.Subscribe([this](int, std::string_view) { MoneySpent(); });
}

// Dropping both here keeps a later enable from subscribing twice and playing each burst double.
void MoneyParticlesUI::OnDisable() { subscriptions_.Clear(); }

void MoneyParticlesUI::MoneyAdd() {
  if (ParticleEffect* p = particleIn.Get()) p->Play();
}

void MoneyParticlesUI::MoneySpent() {
  if (ParticleEffect* p = particleOut.Get()) p->Play();
}

}  // namespace tw
