/*
 * Hides its own object while the tutorial is unfinished and opens the shop when clicked. The
 * tutorial-end subscription lasts from Awake to OnDestroy, the click subscription only while the
 * object is enabled.
 */
#include "content/ShopHudButton.h"

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progression/ShopUI.h"
#include "tutorial/TutorialManager.h"

namespace tw::content {

void ShopHudButton::Awake() {
  // Kept through OnDisable, because Start may switch this object off and the event must still
  // reach it to switch it on.
  tutorialEnd_ = TutorialManager::OnTutorialEnd.Subscribe([this] { gameObject().SetActive(true); });
}

void ShopHudButton::Start() {
  const bool inTutorial =
      TutorialManager::Instance() && PlayerPrefs::GetInt(TutorialManager::kStagesKey, 0) < TutorialManager::kStageCount;
  if (inTutorial) gameObject().SetActive(false);
}

void ShopHudButton::OnEnable() {
  if (Button* b = gameObject().GetComponent<Button>())
    clicked_ = b->onClick.Subscribe([] {
      if (ShopUI* shop = ShopUI::Instance(); shop && !shop->IsShown()) shop->ShowShop();
    });
}

void ShopHudButton::OnDisable() { clicked_.Reset(); }

void ShopHudButton::OnDestroy() { tutorialEnd_.Reset(); }

}  // namespace tw::content
