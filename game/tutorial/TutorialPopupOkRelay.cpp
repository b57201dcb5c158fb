/*
 * Passes a press on the building popup's close button on as the tutorial window's OK. Whether a
 * card may answer is decided when it opens and checked again at the click.
 */
#include "tutorial/TutorialPopupOkRelay.h"

#include "buildings/BuildingPopup.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {

bool TutorialPopupOkRelay::CardIsTheTutorialsWindow() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  const TutorialWindowsUI* windows = TutorialWindowsUI::Instance();
  return tutorial && tutorial->WaitingForOk() && !(windows && windows->IsOpen());
}

void TutorialPopupOkRelay::OnEnable() {
  BuildingPopup* p = popup.Get();
  Button* ok = p ? p->closeButton.Get() : nullptr;
  if (!ok) return;
  // A second opening while the card is up replaces its content, and decides again.
  opened_ = BuildingPopup::OnPopupOpen.Subscribe([this] { answers_ = CardIsTheTutorialsWindow(); });
  click_ = ok->onClick.Subscribe([this] {
    // The wait may have ended, or the tutorial window opened, since the card came up. Clearing
    // answers_ before the raise lets one opening answer at most once.
    const bool answer = answers_ && CardIsTheTutorialsWindow();
    answers_ = false;
    if (!answer) return;
    if (TutorialWindowsUI* windows = TutorialWindowsUI::Instance()) windows->OnOkBtnPressed.Raise();
  });
}

void TutorialPopupOkRelay::OnDisable() {
  opened_.Reset();
  click_.Reset();
  answers_ = false;
}

}  // namespace tw
