/*
 * While enabled, passes each press of the popup's close button on as the tutorial window's
 * OnOkBtnPressed; the window is looked up at press time, so a missing one is skipped.
 */
#include "tutorial/TutorialPopupOkRelay.h"

#include "buildings/BuildingPopup.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {

void TutorialPopupOkRelay::OnEnable() {
  BuildingPopup* p = popup.Get();
  Button* ok = p ? p->closeButton.Get() : nullptr;
  if (!ok) return;
  click_ = ok->onClick.Subscribe([] {
    if (TutorialWindowsUI* windows = TutorialWindowsUI::Instance()) windows->OnOkBtnPressed.Raise();
  });
}

void TutorialPopupOkRelay::OnDisable() { click_.Reset(); }

}  // namespace tw
