#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Collider;
class LegacyAnimation;
class RectTransform;

// A trigger area a building is used through: it notices the lifeguard (its interaction collider)
// entering, standing still inside and leaving, and tells its owner through three events.
// Standing still means the player is not steering: the stick is off or no touch is in progress.
class PlayerInteractionSpace : public Component {
 public:
  // The area's progress bar; its horizontal scale is kept at 0 here.
  Ref<RectTransform> fillProgressTrans;
  // Scale animations of the area's marker.
  std::vector<Ref<LegacyAnimation>> anim;

  Event<> OnSpaceStartInteract;
  Event<> OnSpaceInteracting;
  Event<> OnSpaceEndInteract;

  static constexpr const char* kStartClip = "InteractionStartScaleAnim";
  static constexpr const char* kEndClip = "InteractionEndScaleAnim";

  float InteractionTime() const { return interactionTime; }
  float FillProgressTransFinishScaleX() const { return fillProgressTransFinishScaleX; }
  bool WasFilledImageActivated() const { return wasFilledImageActivated; }

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static bool IsLifeguard(const Collider& other);
  void SetBarScaleX(float x);
  void SetLifeguardFill(float amount);
  void PlayClip(const char* name);

  float fillProgressTransFinishScaleX = 1;
  float interactionTime = 0;
  float interactTimeCounter = 0;
  Ref<Collider> _collider;
  bool wasFilledImageActivated = false;
};

}  // namespace tw
