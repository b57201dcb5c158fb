#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "population/DrownedAgentEvents.h"
#include "population/NPCController.h"
#include "population/NPCState.h"
#include "rescue/PulledAgent.h"

namespace tw {

class Animator;
class CapsuleCollider;
class Collider;
class RescuerAgent;

// The rescue's side of a holiday-maker: a swimmer in trouble becomes something the lifeguard can
// pick up, carry, throw ashore and bring back to life. Sits beside the NPC's controller.
class DrownedAgent : public PulledAgent, public DrownedAgentEvents {
 public:
  // The argument says whether the swimmer had drowned (and was reanimated).
  using DrownedSaved = Event<bool>;

  static inline StaticEvent<> OnAnyNPCPickedUp;
  static inline StaticEvent<> OnAnyNPCReanimatingStarted;
  static inline StaticEvent<bool> OnAnyNPCSavedOnBeach;

  Ref<Animator> animator;  // the model's animator, found among the children at creation
  Ref<NPCController> _npcController;
  Ref<CapsuleCollider> _collider;  // the contact volume

  Event<> OnDrownerPickedUp;
  DrownedSaved SavedOnBeach;
  Event<> LandedOnBeach;
  Event<> ReanimationStarted;

  bool Drowned() const;
  NPCController::DrowingSource DrowingSource() const;
  bool OnBeach() const { return _onBeach; }
  float Radius() const { return _radius; }
  NPCController* Controller() const { return _npcController.Get(); }

  // The rescuer took the swimmer: it stops drowning and its controller freezes.
  void SupportInWater();
  // The end of the flight ashore.
  void LandingOnBeach();
  void StartReanimation();
  void Reanimation();
  // Back on its feet: walks inland and says it was saved.
  void WakeUp();

  Event<>& DrownerPickedUpEvent() override { return OnDrownerPickedUp; }
  Event<bool>& SavedOnBeachEvent() override { return SavedOnBeach; }

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;

 private:
  void OnThisNPCStateChanged(NPCState state);
  void Trigger(const char* name);
  static RescuerAgent* RescuerOf(Collider& other);

  float _radius = 0;
  bool _onBeach = false;
  Subscription stateChanged_;
  Subscription flightEnded_;
};

}  // namespace tw
