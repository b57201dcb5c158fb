/*
 * Resets and drives the lifeguard's fill image for the interaction spaces, which reach this
 * component through its scene instance. Both setters do nothing without an image.
 */
#include "lifeguard/PlayerInteractionCollider.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/ui/Image.h"

namespace tw {

void PlayerInteractionCollider::Awake() {
  Image* image = filledImage.Get();
  if (image && image->type != ImageType::Filled) {
    LogError("Image has no Filled type, setted to Type.Filled");
    image->type = ImageType::Filled;
  }
  if (image) {
    image->SetFillAmount(0);
  } else {
    LogError("PlayerInteractionCollider on '{}': no fill image set", gameObject().Name());
  }
}

void PlayerInteractionCollider::FilledImageValue(float fillAmount) {
  if (Image* image = filledImage.Get()) image->SetFillAmount(fillAmount);
}

void PlayerInteractionCollider::FilledImageSetActive(bool isActive) {
  // Acts on the whole object holding the image, so anything else on that object is switched with
  // it.
  if (Image* image = filledImage.Get()) image->gameObject().SetActive(isActive);
}

}  // namespace tw
