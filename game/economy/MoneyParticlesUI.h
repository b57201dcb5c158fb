#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class ParticleEffect;

// Bursts beside the balance: `particleIn` on every sum added to the wallet, `particleOut` on
// every sum spent, whatever the amount or the reason.
class MoneyParticlesUI : public Component {
 public:
  Ref<ParticleEffect> particleIn;
  Ref<ParticleEffect> particleOut;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void MoneyAdd();
  void MoneySpent();
  Subscriptions subscriptions_;
};

}  // namespace tw
