#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/physics/LayerMask.h"

namespace tw {

class GameObject;

// The shore guide of the first rescue (on the lifeguard): once the swimmer is on the lifeguard's
// chain, a marker on the nearest shore shows where to carry it, until the lifeguard leaves the
// water.
class TutorialNPCSaver : public Component {
 public:
  static constexpr int kShoreLayer = 3;
  static constexpr float kSearchInterval = 0.5f;
  static constexpr float kLeftWaterHeight = -0.1f;

  // The layers the shore search ray may hit; only hits on layer 3 count as the shore.
  LayerMask _mask = LayerMask::Bit(kShoreLayer);
  // The shore marker; its first child is a second marker piece.
  Ref<GameObject> _tutorField;

  void StartTutorial();
  void EndTutorial() {}

  Vec3 Target() const { return _target; }
  // Waiting for the pick-up.
  bool IsListening() const { return countChanged_.Active(); }

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void HashState(StateHash& hash) const override;

 private:
  void PickedUp();
  Vec3 SearchShorePoint() const;

  double _nextTime = 0;
  Vec3 _target{};
  Subscription countChanged_;
};

}  // namespace tw
