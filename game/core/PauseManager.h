#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"

namespace tw {

// Freezes game time 2 s (of game time) after a popup, the shop or the settings menu opens, so
// its opening animation plays first, and releases it when one of them closes. Listens to
// PauseSignals while enabled; resumes the game whenever it is disabled.
class PauseManager : public Component {
 public:
  bool isPaused = false;
  // The pending delayed pause; reads false when none is pending.
  SequenceHandle pauseCoroutine;

  // What an opening does: (re)starts the 2 s wait.
  void OnOpenEvent();
  // What a closing does: drops a pending pause and resumes.
  void OnCloseEvent();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence DelayedPause();
  void Pause();
  void Resume();
  Subscriptions subscriptions_;
};

}  // namespace tw
