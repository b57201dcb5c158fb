#include "sharks/SharkAttackArea.h"

namespace tw {

void SharkAttackArea::MarkTrapBuilded() {
  if (isTrapBuilded) return;
  isTrapBuilded = true;
  OnSharkTrapBuildingBuildedInThisArea.Raise();
}

}  // namespace tw
