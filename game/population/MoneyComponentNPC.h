#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class NPCController;

// Pays for a rescue: when the swimmer is back on its feet it drops coins at its position, by
// how it was saved. The very first payout of a saved game (and every payout of a swimmer set to
// repeat the tutorial) is building money, so it can be paid straight into a site.
class MoneyComponentNPC : public Component {
 public:
  static constexpr const char* kMoneyReason = "drowning_saved";

  int moneyReanimation = 10;  // a drowned swimmer brought back to life
  int moneySave = 20;         // a drowning swimmer saved
  int moneyShark = 50;        // a shark's victim saved alive
  bool _repeatTutor = false;
  Ref<Component> drownedAgent;  // the NPC's drowned agent, taken at creation

  // The amount a save pays.
  int Reward(bool wasDrowned, bool sharkVictim) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SavedOnBeach(bool isDrowned);

  Ref<NPCController> npc_;
  Subscription saved_;
};

}  // namespace tw
