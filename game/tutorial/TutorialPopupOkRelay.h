#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingPopup;

// After the tutorial's watchtower and bar the window on screen is the building kind's
// introduction popup: its OK counts as the tutorial window's OK, so the waiting stage goes on.
// Only that card answers: one opened while the tutorial waited with its own window closed. The
// daily reward's or a booster's card, or any card while the tutorial window is up, does not.
class TutorialPopupOkRelay : public Component {
 public:
  Ref<BuildingPopup> popup;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool CardIsTheTutorialsWindow();

  Subscription opened_;
  Subscription click_;
  bool answers_ = false;
};

}  // namespace tw
