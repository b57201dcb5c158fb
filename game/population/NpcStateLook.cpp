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
  switch (npc->NpcCurrentState()) {
    case NPCState::Drowning: {
      const float flash = 0.5f + 0.5f * std::sin(clock_ * 12.0f);
      shape->color = Color::Lerp(Color::FromBytes(255, 120, 20), Color::FromBytes(230, 30, 30), flash);
      break;
    }
    case NPCState::Drowned:
      shape->color = Color::FromBytes(70, 70, 84);
      break;
    // Resting reads paler than walking, so a glance tells who is on the move.
    case NPCState::Idle:
      shape->color = Color::Lerp(ownColor, Color::White(), 0.35f);
      break;
    case NPCState::Moving:
      shape->color = ownColor;
      break;
  }
  if (ShapeRenderer* ring = swimRing.Get()) {
    ring->visible = !npc->onGround;
    ring->color = npc->NpcCurrentState() == NPCState::Drowning ? Color::FromBytes(255, 255, 255, 230)
                                                               : Color::FromBytes(255, 255, 255, 140);
  }
}

}  // namespace tw
