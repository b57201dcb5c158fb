#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"

namespace tw {

// Freezes game time 2 s (of game time) after a popup, the shop or the settings menu opens, so
// its opening animation plays first, and releases it when the last open one closes: closing the
// popup while the shop is still open keeps the game paused. Listens to PauseSignals while
// enabled; resumes the game whenever it is disabled.
class PauseManager : public Component {
 public:
  // The windows that pause the game, each counted once while open.
  enum class Window { TutorialWindows = 0, BuildingPopup, Settings, Shop, Count };

  bool isPaused = false;
  // The pending delayed pause; reads false when none is pending.
  SequenceHandle pauseCoroutine;

  // What an opening does: marks the window open and (re)starts the 2 s wait.
  void OnOpenEvent(Window window);
  // What a closing does: marks the window closed; with none left open, drops a pending pause
  // and resumes.
  void OnCloseEvent(Window window);
  int OpenWindowCount() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence DelayedPause();
  void Pause();
  void Resume();
  Subscriptions subscriptions_;
  std::array<bool, static_cast<size_t>(Window::Count)> open_{};
};

}  // namespace tw
