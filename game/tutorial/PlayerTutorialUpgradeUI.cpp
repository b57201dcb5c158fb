/*
 * Runs two uses of one button: finishing the upgrade tutorial, which grants the first upgrade, and
 * closing an upgrade pop-up. Each use has its own subscription, made when its screen is shown and
 * dropped when the button is pressed. Scene references that resolve to nothing are skipped.
 */
#include "tutorial/PlayerTutorialUpgradeUI.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progression/PlayerUpgradeSystem.h"

namespace tw {

namespace {
// Empty references are passed over, so one missing object does not stop the rest from switching.
void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& ref : objects)
    if (GameObject* o = ref.Get()) o->SetActive(active);
}
void SetActive(const Ref<GameObject>& ref, bool active) {
  if (GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

void PlayerTutorialUpgradeUI::Awake() { SetActive(alwaysHide, false); }

// Both callbacks capture this object, so they must be gone before it is.
void PlayerTutorialUpgradeUI::OnDestroy() {
  finish_.Reset();
  close_.Reset();
}

void PlayerTutorialUpgradeUI::ShowTutorialUpgradeUI() {
  if (Button* button = btnToFinishTutorial.Get()) finish_ = button->onClick.Subscribe([this] { Finish(); });
  SetAll(contentToShow, true);
  SetAll(contentToHide, false);
}

void PlayerTutorialUpgradeUI::Finish() {
  // Dropped first, so a second press cannot raise the event or grant the upgrade again.
  finish_.Reset();
  SetAll(contentToHide, true);
  SetActive(alwaysHide, false);
  // Raised before the upgrade is made, so it does not tell listeners that the new level is in
  // place.
  OnTutorialButtonPressed.Raise();
  // The first hero level comes with the first capacity and swim levels; the layer takes no money.
  if (PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::Instance()) {
    upgrades->MakePlayerUpgrade(1, 1, 1);
  } else {
    LogError("PlayerTutorialUpgradeUI: no upgrade system in the scene; the first hero level is not granted");
  }
}

void PlayerTutorialUpgradeUI::ShowUpgradePopUp(int upgradeIndex) {
  // The sign is tested before the index is cast to size_t, where a negative one would turn into a
  // huge number. A bad index leaves the window as it was.
  if (upgradeIndex < 0 || upgradeIndex >= static_cast<int>(upgradeInfos.size())) {
    LogError(kNoInfoError, upgradeIndex, upgradeInfos.size());
    return;
  }
  const UpgradeInfo& info = upgradeInfos[static_cast<size_t>(upgradeIndex)];
  if (Label* name = upgradeName.Get()) name->SetText(info.name);
  if (Label* capacity = capacityText.Get()) capacity->SetText(std::to_string(info.capacity) + " person");
  if (Image* picture = icon.Get()) picture->sprite = info.icon;
  SetAll(upgradeWindow, true);
  SetActive(alwaysHide, false);
  // Subscribed even when the pop-up is already open; close_ holds just the latest subscription.
  if (Button* button = btnToFinishTutorial.Get()) close_ = button->onClick.Subscribe([this] { ClosePopUp(); });
}

void PlayerTutorialUpgradeUI::ClosePopUp() {
  SetActive(alwaysHide, false);
  close_.Reset();
}

}  // namespace tw
