#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingPopup;

// After the tutorial's watchtower and bar the window on screen is the building kind's
// introduction popup: its OK counts as the tutorial window's OK, so the waiting stage goes on.
class TutorialPopupOkRelay : public Component {
 public:
  Ref<BuildingPopup> popup;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription click_;
};

}  // namespace tw
