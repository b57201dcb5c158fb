#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "population/NPCState.h"

namespace tw {

class GameObject;
class NPCController;

// Blinks now and then while the NPC is alive and keeps its eyes shut while it is drowned. It
// switches itself off on the drowned state; the rescuer's reanimation switches it on again.
class EyelidsSwitcher : public Component {
 public:
  Ref<NPCController> _npcController;  // designer-set
  Ref<GameObject> _opened;            // the open eyes
  Ref<GameObject> _closed;            // the shut eyes
  SequenceHandle _blinkRoutine;
  float _blinkDelay = 0.15f;   // seconds the lids stay shut, and each of the two waits after
  float _secondsDelay = 1.0f;  // the step of the wait between blinks

  // True while the open eyes show.
  bool EyesOpen() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StateChanged(NPCState state);
  void ShowEyes(bool open);
  Sequence Blink();

  Subscription stateChanged_;
};

}  // namespace tw
