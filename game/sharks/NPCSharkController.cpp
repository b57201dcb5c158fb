#include "sharks/NPCSharkController.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "population/NPCController.h"

namespace tw {

Transform* NPCSharkController::HelperTrans() const {
  GameObject* o = helperTrans.Get();
  return o ? &o->transform() : nullptr;
}

void NPCSharkController::Awake() {
  if (!npcController) npcController = gameObject().GetComponent<NPCController>();
  HideHelpIcon();
}

// A swimmer made as shark prey is attacked in the frame it is made, before its first frame: it
// keeps the icon the attack showed.
void NPCSharkController::Start() {
  const NPCController* npc = npcController.Get();
  if (!npc || !npc->AttackedByShark()) HideHelpIcon();
}

void NPCSharkController::SetHelperPoint(Vec3 endSharkPosBeforeSpin) {
  Transform* helper = HelperTrans();
  if (!helper) return;
  const Vec3 centre = transform().Position();
  const Vec3 offset = Quat::AngleAxis(kHelperTurnDegrees, Vec3::Up()) * (endSharkPosBeforeSpin - centre);
  helper->SetPosition(centre + offset);
}

void NPCSharkController::ShowHelpIcon() {
  if (GameObject* icon = helpTextUI.Get()) icon->SetActive(true);
}

void NPCSharkController::HideHelpIcon() {
  if (GameObject* icon = helpTextUI.Get()) icon->SetActive(false);
}

}  // namespace tw
