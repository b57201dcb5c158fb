#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class Image;

// The lifeguard's part that interaction spaces look for (its object sits on the
// "PlayerInteractionCollider" layer), with the fill image shown over the lifeguard.
class PlayerInteractionCollider : public Component {
 public:
  Ref<Image> filledImage;

  // The first one created; empty once it is destroyed.
  static PlayerInteractionCollider* Instance() { return instance_; }

  void FilledImageValue(float fillAmount);
  void FilledImageSetActive(bool isActive);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline PlayerInteractionCollider* instance_ = nullptr;
  friend struct PlayerInteractionColliderReset;
};

}  // namespace tw
