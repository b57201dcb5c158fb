#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reversed.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/StaticValue.h"

namespace tw {

class DrownedAgent;
class GameObject;
class PulledAgent;

// Everything the lifeguard carries, as a stack (the top is the last taken), laid out each physics
// step as a chain trailing behind the lifeguard.
class DrownedStackController : public Component,
                               public SceneInstance<DrownedStackController, InstancePolicy::LatestWins> {
 public:
  using DrownedStackChangedDelegate = StaticEvent<DrownedStackController*>;
  static inline DrownedStackChangedDelegate DrownedStackChanged;
  // The new count, after DrownedStackChanged.
  static inline StaticEvent<int> OnDrownedCountChanged;
  // A swimmer taken off the stack to be thrown ashore.
  static inline StaticEvent<DrownedAgent*> DrownedAgentPulled;

  static constexpr int kReserved = 64;

  Ref<GameObject> _owner;  // what the chain follows (the lifeguard), designer-set
  float _space = 1.5f;     // distance between two links
  float _yPos = -0.7f;     // world height of the chain

  static int Count() { return *_count; }
  PulledAgent* Current() const;
  // Top to bottom.
  auto Drowneds() const { return Reversed(_drowneds); }
  // Whether the topmost swimmer (sharks aside) has drowned: the clinic then sends a medic.
  bool IsContainDrowned() const;

  void AddDrownedAgent(PulledAgent* agent);
  // The top agent, taken off; null when the stack is empty.
  PulledAgent* PullDrownedAgent();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static void SetCount(int count);

  std::vector<Ref<PulledAgent>> _drowneds;
  static inline StaticValue<int> _count{0};
};

}  // namespace tw
