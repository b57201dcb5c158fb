/*
 * Shows one of five groups of objects as a titled window and announces its opening and closing
 * through static events. Each Activate method goes through Open, which hides the other groups
 * first. A press of OK raises OnOkBtnPressed and then runs Close.
 */
#include "tutorial/TutorialWindowsUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace tw {

void TutorialWindowsUI::Awake() {
  if (GameObject* parent = parentObj.Get()) parent->SetActive(false);
  HideAll();
  if (Button* ok = OkBtn.Get()) {
    // In this order: the tutorials hear the press while the content is shown, then it closes.
    okClicks_ += ok->onClick.Subscribe([this] { OnOkBtnPressed.Raise(); });
    okClicks_ += ok->onClick.Subscribe([this] { Close(); });
  }
}

// Both handlers capture this, so they must not outlive the component.
void TutorialWindowsUI::OnDestroy() { okClicks_.Clear(); }

void TutorialWindowsUI::HideAll() {
  for (const auto* content :
       {&pierLevelUpWindow, &barLevelUpWindow, &towerLevelUpWindow, &upgradeLevelUpWindow, &moneyPickUpWindow})
    for (const Ref<GameObject>& ref : *content)
      if (GameObject* o = ref.Get()) o->SetActive(false);
}

// There is no open flag: the answer is read from the objects, and one active object in a group is
// enough. An object under an inactive parent does not count.
bool TutorialWindowsUI::IsOpen() const {
  for (const auto* content :
       {&pierLevelUpWindow, &barLevelUpWindow, &towerLevelUpWindow, &upgradeLevelUpWindow, &moneyPickUpWindow})
    for (const Ref<GameObject>& ref : *content)
      if (const GameObject* o = ref.Get(); o && o->ActiveInHierarchy()) return true;
  return false;
}

void TutorialWindowsUI::Open(const std::vector<Ref<GameObject>>& content, std::string_view title) {
  if (GameObject* parent = parentObj.Get()) parent->SetActive(true);
  // Hiding everything first lets one content replace another without a Close between; OnPopupOpen
  // is then raised again with no OnPopupClosed before it.
  HideAll();
  for (const Ref<GameObject>& ref : content)
    if (GameObject* o = ref.Get()) o->SetActive(true);
  if (Label* name = popupName.Get()) name->SetText(title);
  if (Label* ok = OkBtnText.Get()) ok->SetText("OK");
  OnPopupOpen.Raise();
}

void TutorialWindowsUI::Close() {
  HideAll();
  // Raised after hiding, so listeners that ask IsOpen already get false.
  OnPopupClosed.Raise();
}

void TutorialWindowsUI::ActivatePierBuildingLevelupWindow() { Open(pierLevelUpWindow, kPierTitle); }
void TutorialWindowsUI::ActivateBarBuildingLevelupWindow() { Open(barLevelUpWindow, kBarTitle); }
void TutorialWindowsUI::ActivateTowerBuildingLevelupWindow() { Open(towerLevelUpWindow, kTowerTitle); }
void TutorialWindowsUI::ActivateUpgradeBuildingLevelupWindow() { Open(upgradeLevelUpWindow, kUpgradeTitle); }
void TutorialWindowsUI::ActivateMoneyPickUpWindow() { Open(moneyPickUpWindow, kMoneyPickUpTitle); }

}  // namespace tw
