#include "population/NpcStateLook.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/ShapeRenderer.h"
#include "population/NPCController.h"

namespace tw {

void NpcStateLook::Awake() {
  npc_ = gameObject().GetComponent<NPCController>();
  if (ShapeRenderer* h = head.Get()) headColor_ = h->color;
  if (ShapeRenderer* ring = alarmRing.Get()) alarmSize_ = ring->size.x;
}

void NpcStateLook::Update() {
  NPCController* npc = npc_.Get();
  ShapeRenderer* shape = body.Get();
  if (!npc || !shape) return;
  clock_ += Time::Get().DeltaTime();
  const NPCState state = npc->NpcCurrentState();
  // Carried, flying or lying ashore, the controller rests and its state holds: no alarm then.
  const bool carried = !npc->Enabled();
  const bool drowning = state == NPCState::Drowning && !carried;
  const bool drowned = state == NPCState::Drowned;
  switch (state) {
    case NPCState::Drowning:
    case NPCState::Moving:
      shape->color = ownColor;
      break;
    case NPCState::Drowned:
      shape->color = drownedColor;
      break;
    // Resting reads paler than walking, so a glance tells who is on the move.
    case NPCState::Idle:
      shape->color = Color::Lerp(ownColor, Color::White(), restingLighten);
      break;
  }
  // Face down: the back of the head takes the body's grey.
  if (ShapeRenderer* h = head.Get()) h->color = drowned ? drownedColor * 0.85f : headColor_;
  if (ShapeRenderer* ring = swimRing.Get()) {
    ring->visible = !npc->onGround && !drowning && !drowned && !carried;
    ring->color = swimRingColor;
  }
  if (ShapeRenderer* ring = alarmRing.Get()) {
    ring->visible = drowning;
    if (drowning) {
      const float pulse = 0.5f + 0.5f * std::sin(clock_ * alarmPulseRate * 2 * Mathf::PI);
      ring->color = Color::Lerp(alarmFrom, alarmTo, pulse);
      const float size = alarmSize_ * (0.9f + 0.2f * pulse);
      ring->size = {size, size};
    }
  }
  if (ShapeRenderer* halo = drownedHalo.Get()) halo->visible = drowned;
  if (GameObject* arms = raisedArms.Get(); arms && arms->ActiveSelf() != drowning) arms->SetActive(drowning);
}

}  // namespace tw
