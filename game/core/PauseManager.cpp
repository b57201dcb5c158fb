#include "core/PauseManager.h"

#include "core/PauseSignals.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

namespace tw {

void PauseManager::OnEnable() {
  for (StaticEvent<>* open : {&PauseSignals::TutorialWindowsPopupOpen, &PauseSignals::BuildingPopupOpen,
                              &PauseSignals::SettingsOpenClick, &PauseSignals::ShopUIShow})
    subscriptions_ += open->Subscribe([this] { OnOpenEvent(); });
  for (StaticEvent<>* close :
       {&PauseSignals::TutorialWindowsPopupClosed, &PauseSignals::SettingsCloseClick, &PauseSignals::ShopUIHide})
    subscriptions_ += close->Subscribe([this] { OnCloseEvent(); });
}

void PauseManager::OnDisable() {
  subscriptions_.Clear();
  // A pause still pending would fire with nobody left to lift it: drop it too.
  StopAllSequences();
  pauseCoroutine = {};
  Resume();
}

void PauseManager::OnOpenEvent() {
  StopAllSequences();
  pauseCoroutine = StartSequence(DelayedPause());
}

void PauseManager::OnCloseEvent() {
  StopAllSequences();
  pauseCoroutine = {};
  Resume();
}

Sequence PauseManager::DelayedPause() {
  co_await Wait(2.0f);
  Pause();
}

void PauseManager::Pause() {
  LogDebug("Pause atempt");
  Time::Get().SetTimeScale(0);
  isPaused = true;
}

void PauseManager::Resume() {
  LogDebug("Unpause atempt");
  Time::Get().SetTimeScale(1);
  isPaused = false;
}

}  // namespace tw
