#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class Image;

// The lifeguard's part that interaction spaces look for (its object sits on the
// "PlayerInteractionCollider" layer), with the fill image shown over the lifeguard.
class PlayerInteractionCollider : public Component,
                                  public SceneInstance<PlayerInteractionCollider, InstancePolicy::FirstWins> {
 public:
  Ref<Image> filledImage;

  void FilledImageValue(float fillAmount);
  void FilledImageSetActive(bool isActive);

  void Awake() override;
};

}  // namespace tw
