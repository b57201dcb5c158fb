/*
 * Turns window openings and closings into a time scale of 0 or 1. OnEnable wires the PauseSignals
 * events to OnOpenEvent and OnCloseEvent, which share the flags in open_ and the one pending wait.
 * An opening reaches Pause through DelayedPause, while the closing that clears the last flag goes
 * straight to Resume.
 */
#include "core/PauseManager.h"

#include <algorithm>
#include <utility>

#include "core/PauseSignals.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

namespace tw {

void PauseManager::OnEnable() {
  const std::pair<StaticEvent<>*, Window> opens[] = {{&PauseSignals::TutorialWindowsPopupOpen, Window::TutorialWindows},
                                                     {&PauseSignals::BuildingPopupOpen, Window::BuildingPopup},
                                                     {&PauseSignals::SettingsOpenClick, Window::Settings},
                                                     {&PauseSignals::ShopUIShow, Window::Shop}};
  // The init-capture copies the window into the handler, which outlives this local table.
  for (auto [event, window] : opens) subscriptions_ += event->Subscribe([this, w = window] { OnOpenEvent(w); });
  const std::pair<StaticEvent<>*, Window> closes[] = {
      {&PauseSignals::TutorialWindowsPopupClosed, Window::TutorialWindows},
      {&PauseSignals::BuildingPopupClosed, Window::BuildingPopup},
      {&PauseSignals::SettingsCloseClick, Window::Settings},
      {&PauseSignals::ShopUIHide, Window::Shop}};
  for (auto [event, window] : closes) subscriptions_ += event->Subscribe([this, w = window] { OnCloseEvent(w); });
}

void PauseManager::OnDisable() {
  subscriptions_.Clear();
  // Closings go unheard while disabled, so a flag left true would keep the count above 0 after
  // re-enabling and block Resume.
  open_.fill(false);
  // A pause still pending would fire with nobody left to lift it: drop it too.
  StopAllSequences();
  pauseCoroutine = {};
  Resume();
}

int PauseManager::OpenWindowCount() const { return static_cast<int>(std::count(open_.begin(), open_.end(), true)); }

void PauseManager::OnOpenEvent(Window window) {
  open_[static_cast<size_t>(window)] = true;
  // Only the newest wait may run: openings at 0 s and 1.5 s pause at 3.5 s, not at 2 s.
  StopAllSequences();
  pauseCoroutine = StartSequence(DelayedPause());
}

void PauseManager::OnCloseEvent(Window window) {
  open_[static_cast<size_t>(window)] = false;
  if (OpenWindowCount() > 0) return;  // another window is still open: stay (or become) paused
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
