#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vec.h"

namespace tw {

class Animator;
class DrownedStackController;
class PulledAgent;

// Throws the whole chain ashore, one by one, as soon as the lifeguard steps onto the beach: each
// agent flies to a spot in a fan of rings ahead of the lifeguard.
class DrownedPuller : public Component {
 public:
  // Raised for every agent thrown, and once when the chain is empty.
  static inline StaticEvent<> ThrowingSequenceStarted;
  static inline StaticEvent<> ThrowingSequenceFinished;

  Ref<Animator> _animator;
  float _startThrowingYPos = -0.1f;                    // world height above which the lifeguard counts as ashore
  float _minDistance = 5;                              // the nearest landing ring
  float _distanceStep = 2.5f;                          // between rings
  float _angle = 40;                                   // half-width of the fan, degrees
  Ref<DrownedStackController> drownedStackController;  // found at creation
  float _timeoutSequence = 0.1f;                       // the pause between throw steps

  bool IsThrowingNow() const { return _throwing.Running(); }
  const std::vector<Vec3>& Offsets() const { return offsets_; }

  // The landing spots of a throw that starts facing `yaw` degrees: two rings ahead.
  void BuildOffsets(float yaw);
  // A landing offset for `agent` when the thrower faces `yaw` and the throw began with
  // `startCount` carried.
  Vec3 ChooseOffset(PulledAgent& agent, float yaw, int startCount);

  void Awake() override;
  void FixedUpdate() override;

 private:
  Sequence Throwing();
  Vec3 Behind(float yaw) const;

  SequenceHandle _throwing;
  std::vector<Vec3> offsets_;
};

}  // namespace tw
