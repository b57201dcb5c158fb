#pragma once
#include "platform/core/Event.h"

namespace tw {

// The opening and closing events the pause control listens to. They belong to the windows that
// raise them; those classes declare theirs as references to these, for example
//   static inline StaticEvent<>& OnShopUIShow = PauseSignals::ShopUIShow;
// so the pause control can listen without knowing the windows.
struct PauseSignals {
  // Openings: the game pauses 2 s after the latest one. Each window counts once while it is open.
  static inline StaticEvent<> TutorialWindowsPopupOpen;  // TutorialWindowsUI::OnPopupOpen
  static inline StaticEvent<> BuildingPopupOpen;         // BuildingPopup::OnPopupOpen
  static inline StaticEvent<> SettingsOpenClick;         // SettingsOpenButton::OnClick
  static inline StaticEvent<> ShopUIShow;                // ShopUI::OnShopUIShow
  // Closings: when the last open window closes, a pending pause is dropped and the game resumes.
  static inline StaticEvent<> TutorialWindowsPopupClosed;  // TutorialWindowsUI::OnPopupClosed
  static inline StaticEvent<> BuildingPopupClosed;         // BuildingPopup::OnPopupClosed (its button)
  static inline StaticEvent<> SettingsCloseClick;          // SettingsCloseButton::OnClick
  static inline StaticEvent<> ShopUIHide;                  // ShopUI::OnShopUIHide
};

}  // namespace tw
