#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class Animator;
class DrownedAgent;
class DrownedPuller;
class DrownedStackController;
class GameObject;
class PulledAgent;

// Takes the swimmers (and trapped sharks) the lifeguard touches and draws each one in to the
// lifeguard; frees a shark's victim with a punch; reanimates drowned swimmers lying on the beach
// at the lifeguard's touch, one after another. Sits on a child of the lifeguard, beside the stack
// and the thrower.
class RescuerAgent : public Component {
 public:
  // Designer-set.
  Ref<GameObject> _parent;        // where agents travel while they are drawn in
  Ref<GameObject> _drownedPlace;  // the point on the lifeguard agents are drawn to
  Ref<DrownedPuller> _drownedPuller;
  // Found at creation.
  Ref<DrownedStackController> drownedStackController;
  Ref<Animator> _animator;

  Event<> ReanimationProccessStarted;
  // The last queued reanimation has finished.
  Event<> ReanimationProccessEnded;

  // Agents being drawn in, a shark's victim counted from the moment the lifeguard sets off to free it.
  int DrownedCount() const { return static_cast<int>(_drowned.size()) + (sharkSave_.Running() && sharkVictim_ ? 1 : 0); }
  bool IsReanimatedProcess() const { return _reanimationRoutine.Running(); }
  // Carried plus drawn in is still below the lifeguard's capacity.
  bool EnoughCurrentCapacity() const;
  const std::vector<Ref<DrownedAgent>>& ReanimatedQueue() const { return _reanimatedQueue; }

  void PullDrowner(PulledAgent* agent);
  // A drowned swimmer on the beach touched by the lifeguard.
  void Reanimate(DrownedAgent* agent);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void TakeIntoChain(PulledAgent& agent);
  void StartReanimationOf(DrownedAgent& agent);
  // The next queued swimmer still lying on the beach, taken off the queue; null when none.
  DrownedAgent* NextQueued();
  GameObject* Lifeguard() const;
  Sequence SharkSave(Ref<DrownedAgent> agent);
  Sequence ReanimationSequence(Ref<DrownedAgent> agent);

  std::vector<Ref<PulledAgent>> _drowned;
  std::vector<Ref<DrownedAgent>> _reanimatedQueue;
  SequenceHandle _reanimationRoutine;
  SequenceHandle sharkSave_;
  // The victim the shark save is on its way to, until it joins the agents drawn in.
  Ref<DrownedAgent> sharkVictim_;
  Subscription throwFinished_;
};

}  // namespace tw
