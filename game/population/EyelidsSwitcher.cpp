/*
 * Shows one of two eye objects at a time and runs an endless blink sequence while the component is
 * enabled. The subscription to the NPC's state lasts from Start to OnDestroy rather than following
 * the enabled flag, because the component must still hear the state that switches it back on.
 * SetEnabled leads to OnEnable or OnDisable, which start and stop the blinking.
 */
#include "population/EyelidsSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "population/NPCController.h"

namespace tw {

bool EyelidsSwitcher::EyesOpen() const {
  GameObject* opened = _opened.Get();
  return opened && opened->ActiveSelf();
}

void EyelidsSwitcher::Start() {
  if (NPCController* npc = _npcController.Get())
    stateChanged_ = npc->OnThisNPCStateChanged.Subscribe([this](NPCState state) { StateChanged(state); });
}

void EyelidsSwitcher::OnDestroy() { stateChanged_.Reset(); }

void EyelidsSwitcher::StateChanged(NPCState state) { SetEnabled(state != NPCState::Drowned); }

void EyelidsSwitcher::OnEnable() {
  ShowEyes(true);
  StopSequence(_blinkRoutine);
  _blinkRoutine = StartSequence(Blink());
}

// The blink stops first; left running, it would open the eyes again after its next wait.
void EyelidsSwitcher::OnDisable() {
  StopSequence(_blinkRoutine);
  ShowEyes(false);
}

void EyelidsSwitcher::ShowEyes(bool open) {
  if (GameObject* opened = _opened.Get()) opened->SetActive(open);
  if (GameObject* closed = _closed.Get()) closed->SetActive(!open);
}

Sequence EyelidsSwitcher::Blink() {
  for (;;) {
    Random& random = Random::Get();
    const int seconds = random.Range(2, 8);
    const int blinks = random.Range(1, 3);
    // With 3 seconds and 2 blinks drawn, the eyes stay open for 3 waits of 1 s, then each blink
    // takes 0.15 s shut and 0.3 s open.
    for (int i = 0; i < seconds; ++i) co_await Wait(_secondsDelay);
    for (int i = 0; i < blinks; ++i) {
      ShowEyes(false);
      co_await Wait(_blinkDelay);
      ShowEyes(true);
      co_await Wait(_blinkDelay);
      co_await Wait(_blinkDelay);
    }
  }
}

}  // namespace tw
