#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "population/SharkAttackSignals.h"
#include "sharks/SharkState.h"

namespace tw {

class GameObject;
class NPCController;
class SharkController;
class VirtualCamera;

// Turns a swimmer offered as shark prey into a shark attack event: sends the first free shark,
// announces the start, and the end once that shark patrols again (its victim saved). The first
// attack of a saved game is shown through a close-up.
class SharkManager : public Component, public SceneInstance<SharkManager, InstancePolicy::FirstWins> {
 public:
  static constexpr const char* kTutorKey = "SharkAttackTutor";
  static constexpr float kCloseUpDelay = 0.5f;
  static constexpr float kCloseUpHold = 5.0f;

  static inline StaticEvent<>& OnSharkAttackEventStarted = SharkAttackSignals::AttackEventStarted;
  static inline StaticEvent<>& OnSharkAttackEventEnded = SharkAttackSignals::AttackEventEnded;

  std::vector<Ref<SharkController>> sharksList;  // collected at creation
  Ref<VirtualCamera> attackCamera;
  Ref<GameObject> attackText;
  std::vector<Ref<GameObject>> objectToDisableDuringAttack;
  Ref<SharkController> currentAttackingShark;

  bool CloseUpPlaying() const { return closeUp_.Running(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnTargetReady(NPCController* prey);
  void OnAttackingSharkStateChanged(SharkState state);
  Sequence CloseUp(Ref<GameObject> target);
  void SetInput(bool enabled);

  Subscription preyReady_;
  Subscription sharkState_;
  Subscription throwFinished_;
  SequenceHandle closeUp_;
};

}  // namespace tw
