#include "population/NPCSpeakingComponent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/ui/Label.h"
#include "population/NPCController.h"
#include "population/NPCSpeakingSystem.h"

namespace tw {

bool NPCSpeakingComponent::BubbleShown() const {
  GameObject* bubble = dialogParent.Get();
  return bubble && bubble->ActiveSelf();
}

void NPCSpeakingComponent::Awake() {
  // Room for the longest emoji tag, here and in the bubble's text, so a rest on the running beach
  // allocates nothing.
  NPCSpeakingSystem::FormatSmile(NPCSpeakingSystem::amount - 1, smile_);
  if (Label* text = dialogText.Get()) text->SetText(smile_);
}

void NPCSpeakingComponent::OnEnable() {
  if (NPCController* npc = controller.Get())
    stateChanged_ = npc->OnThisNPCStateChanged.Subscribe([this](NPCState state) { StateChanged(state); });
}

void NPCSpeakingComponent::OnDisable() { stateChanged_.Reset(); }

void NPCSpeakingComponent::Start() { ShowBubble(false); }

void NPCSpeakingComponent::StateChanged(NPCState state) {
  if (state != NPCState::Idle) {
    ShowBubble(false);
    return;
  }
  // A draw in [0, 1): a chance of 1 always speaks, whatever the engine's closed range gives.
  const float draw = std::min(Random::Get().Value(), std::nextafter(1.0f, 0.0f));
  if (draw < _chance) {
    NPCSpeakingSystem::GetRandomSmile(smile_);
    if (Label* text = dialogText.Get()) text->SetText(smile_);
    ShowBubble(true);
  }
}

void NPCSpeakingComponent::ShowBubble(bool show) {
  if (GameObject* bubble = dialogParent.Get()) bubble->SetActive(show);
}

}  // namespace tw
