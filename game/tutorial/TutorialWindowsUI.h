#pragma once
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
class Label;

// The tutorial's one modal window with five contents (a building completed, the first reward)
// and an OK button. The tutorials wait for OnOkBtnPressed; its handlers run while the content is
// still shown, then the window closes and the pause is lifted.
class TutorialWindowsUI : public Component, public SceneInstance<TutorialWindowsUI, InstancePolicy::FirstWins> {
 public:
  static constexpr const char* kPierTitle = "construction complete";
  static constexpr const char* kBarTitle = "Entertainment";
  static constexpr const char* kTowerTitle = "Service";
  static constexpr const char* kUpgradeTitle = "Equipment";
  static constexpr const char* kMoneyPickUpTitle = "your reward";

  // The pause control listens to these without knowing the window.
  static inline StaticEvent<>& OnPopupOpen = PauseSignals::TutorialWindowsPopupOpen;
  static inline StaticEvent<>& OnPopupClosed = PauseSignals::TutorialWindowsPopupClosed;

  Ref<GameObject> parentObj;
  std::vector<Ref<GameObject>> pierLevelUpWindow;
  std::vector<Ref<GameObject>> barLevelUpWindow;
  std::vector<Ref<GameObject>> towerLevelUpWindow;
  std::vector<Ref<GameObject>> upgradeLevelUpWindow;
  std::vector<Ref<GameObject>> moneyPickUpWindow;
  Ref<Button> OkBtn;
  Ref<Label> OkBtnText;
  Ref<Label> popupName;
  // Raised on each press of OK, before the window closes.
  Event<> OnOkBtnPressed;

  void ActivatePierBuildingLevelupWindow();
  void ActivateBarBuildingLevelupWindow();
  void ActivateTowerBuildingLevelupWindow();
  void ActivateUpgradeBuildingLevelupWindow();
  void ActivateMoneyPickUpWindow();

  // A content is shown (the window is open).
  bool IsOpen() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Open(const std::vector<Ref<GameObject>>& content, std::string_view title);
  void HideAll();
  void Close();

  Subscriptions okClicks_;
};

}  // namespace tw
