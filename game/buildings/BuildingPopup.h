#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/PauseSignals.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class Button;
class GameObject;
class Image;
class Label;

// The game's one modal card: a picture, a title, a name line, a description and one button. It
// introduces new building kinds and tells that a fence is still locked; boosters and the daily
// reward use it too. Opening it raises OnPopupOpen, on which the pause control freezes the game
// a little later; its button closes it (HidePopup), which lets the pause control resume.
class BuildingPopup : public Component, public SceneInstance<BuildingPopup, InstancePolicy::FirstWins> {
 public:
  static inline StaticEvent<>& OnPopupOpen = PauseSignals::BuildingPopupOpen;
  static inline StaticEvent<>& OnPopupClosed = PauseSignals::BuildingPopupClosed;
  static Subscription SubscribeOnPopupOpen(std::function<void()> listener) {
    return OnPopupOpen.Subscribe(std::move(listener));
  }
  static void UnsubscribeOnPopupOpen(Subscription& subscription) { subscription.Reset(); }

  // Activated when the card opens (the card itself) and deactivated again when it closes.
  std::vector<Ref<GameObject>> activeObjects;
  // Deactivated while the card is open.
  std::vector<Ref<GameObject>> disableObjects;
  Ref<Image> variableImage;
  Ref<Label> descriptionText;
  Ref<Label> nameText;
  Ref<Label> popupName;
  Ref<Label> okBtnText;
  // The card's button; pressing it hides the card.
  Ref<Button> closeButton;

  bool IsOpen() const { return isOpen_; }

  // A picture (sprite name) and four texts; a second call while open replaces them.
  void ShowPopup(std::string_view img, std::string_view descriptionTxt, std::string_view nameTxt,
                 std::string_view popupNewName, std::string_view okText);
  // The card's button: hides the card and tells the pause control it closed.
  void HidePopup();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool isOpen_ = false;
  Subscription closeClick_;
};

}  // namespace tw
