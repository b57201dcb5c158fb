#pragma once
#include "economy/BezierCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"
#include "population/NPCState.h"

namespace tw {

class GameObject;
class MaterialColor;
class NPCController;

// Every NPC carries a hidden lifebuoy. Thrown by the lifebuoy booster to a drowning swimmer, it
// flies along a curve, stops the drowning on arrival, pays a small reward, rides with the
// swimmer to the beach and fades out once the swimmer has stood on the ground for a while.
class NPCLifebuoyComponent : public Component {
 public:
  static constexpr int kReward = 10;
  static constexpr const char* kRewardReason = "saved_with_lifebuoy";
  static constexpr const char* kColorProperty = "_BaseColor";
  static constexpr float kGroundCheckInterval = 0.25f;
  static constexpr float kStandBeforeFade = 3.0f;

  float fadeDuration = 1;
  Ref<MaterialColor> meshRenderer;   // the lifebuoy's renderer (designer-set)
  Ref<GameObject> lifebuoyVisible;   // the lifebuoy model (designer-set)
  Ref<GameObject> lifebuoyCollider;  // the target volume the booster finds (designer-set)
  Vec3 lifebouyLocalPosition{};      // the model's local position at creation
  SequenceHandle lifebuoyCor;        // the throw in progress
  Ref<NPCController> npcController;  // found on the same object at creation
  Ref<Component> drownedAgent;       // found on the same object at creation
  bool canAcceptLifebouy = false;

  // Where the booster aims: the model's world position.
  Vec3 lifebuoyEndPosition() const;

  // The booster's throw along `bezier` (from the lifeguard to lifebuoyEndPosition). Refused
  // unless a lifebuoy may be thrown to this swimmer and its controller is active and enabled.
  void StartLifebuoyOperation(const BezierCurve& bezier);

  // True from the throw until the saved swimmer stands on the beach: it is the lifebuoy's, not a
  // resting swimmer the drowning scheduler may pick (it rests a second before it sets off, and
  // reads as resting until its walk begins).
  bool Saving() const { return lifebuoyCor.Running() || groundWatchCor_.Running(); }
  // True while the lifebuoy waits for the swimmer to stand on the ground, or fades.
  bool Fading() const { return groundWatchCor_.Running() || fadeCor_.Running(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StateChanged(NPCState state);
  void DrownerPickedUp();
  void Show(GameObject* object, bool show);
  Sequence LifebuoyOperation(BezierCurve bezier);
  Sequence GroundWatch();
  Sequence Fade();
  // Ends a ground watch or fade of an earlier save, with the lifebuoy opaque again.
  void StopFade();

  Subscription stateChanged_;
  Subscription pickedUp_;
  SequenceHandle groundWatchCor_;
  SequenceHandle fadeCor_;
  Color fadeColor_{};
};

}  // namespace tw
