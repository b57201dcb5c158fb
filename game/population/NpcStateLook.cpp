#include "population/NpcStateLook.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/ShapeRenderer.h"
#include "population/NPCController.h"

namespace tw {

void NpcStateLook::Awake() { npc_ = gameObject().GetComponent<NPCController>(); }

void NpcStateLook::Update() {
  NPCController* npc = npc_.Get();
  ShapeRenderer* shape = body.Get();
  if (!npc || !shape) return;
  clock_ += Time::Get().DeltaTime();
  const NPCState state = npc->NpcCurrentState();
  // Carried, flying or lying ashore, the controller rests and its state holds.
  const bool carried = !npc->Enabled();
  const bool drowned = state == NPCState::Drowned;
  switch (state) {
    case NPCState::Drowned:
      shape->color = kDrowned;
      break;
    // Resting reads paler than walking, so a glance tells who is on the move.
    case NPCState::Idle:
      shape->color = Color::Lerp(ownColor, Color::White(), 0.35f);
      break;
    case NPCState::Drowning:
    case NPCState::Moving:
      shape->color = ownColor;
      break;
  }
  if (ShapeRenderer* h = halo.Get()) h->visible = drowned;
  if (ShapeRenderer* ring = swimRing.Get()) {
    const bool alarm = state == NPCState::Drowning && !carried;
    ring->visible = !npc->onGround && !drowned;
    if (alarm) {
      const float pulse = 0.5f + 0.5f * std::sin(clock_ * 8.0f);
      ring->color = Color::Lerp(Color::White(), kAlarm, pulse);
    } else {
      ring->color = Color::FromBytes(255, 255, 255, 140);
    }
  }
}

}  // namespace tw
