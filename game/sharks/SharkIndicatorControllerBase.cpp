/*
 * Each targeting update runs the base class first, then picks one of three looks from two facts:
 * whether the target is off screen, and whether its attack time has run out. On screen the bubble
 * objects show, coloured by the seizure; off screen either the usual pointer objects or the second
 * pointer shows. Each branch sets every group, so no look depends on the one before it.
 */
#include "sharks/SharkIndicatorControllerBase.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "population/NPCController.h"

namespace tw {

namespace {
constexpr Color kTextOnWhite{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
constexpr Color kTextOnRed{1, 1, 1, 1};
}  // namespace

bool SharkIndicatorControllerBase::Seized() const {
  const NPCController* npc = TargetNPC();
  if (!npc) return false;
  // A timer of 6 against a total of 8 gives 0.75, not yet seized; 8 of 8 gives 1, seized. The zero
  // test below comes first, so the division never sees a zero total.
  const float total = npc->TimeBeforeSharkEat();
  // No attack time at all counts as run out at once.
  return total <= 0 || npc->beforeEatTimer / total >= 1;
}

void SharkIndicatorControllerBase::SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& ref : objects)
    if (GameObject* o = ref.Get()) o->SetActive(active);
}

void SharkIndicatorControllerBase::SetSecondPointer(bool active) {
  if (GameObject* o = secondOffscreenPointer.Get()) o->SetActive(active);
  if (GameObject* o = secondOffscreenFiller.Get()) o->SetActive(active);
}

void SharkIndicatorControllerBase::DoTargetingLogicInUpdate(bool isInitial) {
  DrowningNPCUIDirectionIndicatorController::DoTargetingLogicInUpdate(isInitial);
  const bool seized = Seized();
  if (!isOffscreen) {
    SetAll(offscreenObjs, false);
    SetAll(inScreenObj, true);
    SetSecondPointer(false);
    // The same picture again is left alone, so nothing is copied each frame.
    const std::string& picture = seized ? helpBackRed : helpBackWhite;
    if (Image* back = helpBack.Get(); back && back->sprite != picture) back->sprite = picture;
    if (Label* label = text.Get()) label->color = seized ? kTextOnRed : kTextOnWhite;
    return;
  }
  if (seized) {
    SetAll(offscreenObjs, false);
    SetSecondPointer(true);
    const Image* filler = fillerImage.Get();
    // The second filler takes over the first one's angle on every update while the swimmer is
    // seized.
    if (GameObject* second = secondOffscreenFiller.Get(); second && filler)
      second->transform().SetRotation(filler->transform().Rotation());
  } else {
    SetAll(offscreenObjs, true);
    SetSecondPointer(false);
  }
  SetAll(inScreenObj, false);
}

}  // namespace tw
