#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

class Collider;
class GameObject;
class NPCController;
class Transform;

// A swimmer's side of a shark attack: the collider the sharks look for, the marker a shark looks
// at when it starts to circle, and the help icon over the swimmer while the attack runs.
class NPCSharkController : public Component {
 public:
  static constexpr float kHelperTurnDegrees = 40;

  Ref<Collider> sharkSearchCollider;
  Ref<GameObject> helperTrans;
  Ref<NPCController> npcController;  // found on the same object when not set
  Ref<GameObject> helpTextUI;

  NPCController* NpcController() const { return npcController.Get(); }
  Transform* HelperTrans() const;

  // Puts the marker at the point, then turns it 40 degrees about the vertical through the swimmer.
  void SetHelperPoint(Vec3 endSharkPosBeforeSpin);
  void ShowHelpIcon();
  void HideHelpIcon();

  void Awake() override;
  void Start() override;
};

}  // namespace tw
