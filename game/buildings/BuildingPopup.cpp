/*
 * Fills and shows a modal card, and hides it again on its button, swapping two groups of objects
 * each time. The open flag pairs the signals, so that closing is announced once for an open card.
 */
#include "buildings/BuildingPopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {

void BuildingPopup::ShowPopup(std::string_view img, std::string_view descriptionTxt, std::string_view nameTxt,
                              std::string_view popupNewName, std::string_view okText) {
  for (auto& o : activeObjects)
    if (GameObject* object = o.Get()) object->SetActive(true);
  for (auto& o : disableObjects)
    if (GameObject* object = o.Get()) object->SetActive(false);
  // The picture name is only a view of the caller's text, so the image gets a string of its own.
  if (Image* image = variableImage.Get()) image->sprite = std::string(img);
  if (Label* l = descriptionText.Get()) l->SetText(descriptionTxt);
  if (Label* l = nameText.Get()) l->SetText(nameTxt);
  if (Label* l = popupName.Get()) l->SetText(popupNewName);
  if (Label* l = okBtnText.Get()) l->SetText(okText);
  isOpen_ = true;
  OnPopupOpen.Raise();
}

void BuildingPopup::HidePopup() {
  if (!isOpen_) return;
  // Cleared before the signal, so a listener that calls HidePopup again returns at once and does
  // not announce a second closing.
  isOpen_ = false;
  for (auto& o : activeObjects)
    if (GameObject* object = o.Get()) object->SetActive(false);
  for (auto& o : disableObjects)
    if (GameObject* object = o.Get()) object->SetActive(true);
  OnPopupClosed.Raise();
}

void BuildingPopup::Awake() {
  if (Button* button = closeButton.Get()) closeClick_ = button->onClick.Subscribe([this] { HidePopup(); });
}

void BuildingPopup::OnDestroy() {
  closeClick_.Reset();
  // A card destroyed while open must not leave the game paused for good.
  if (isOpen_) {
    isOpen_ = false;
    OnPopupClosed.Raise();
  }
}

}  // namespace tw
