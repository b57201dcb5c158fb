/*
 * Adds the reach flag to the shared button's conditions and redraws the button on each reach
 * report.
 */
#include "progression/LifebuoyBooster.h"

#include "platform/diagnostics/StateHash.h"

namespace tw {

void LifebuoyBooster::OnEnable() {
  if (Button* b = GetButton()) b->interactable = false;
  reach_ = PlayerLifebuoyBooster::OnLifebuoyCastCheckerUpdate.Subscribe([this](bool r) { OnReachReport(r); });
}

void LifebuoyBooster::OnDisable() { reach_.Reset(); }

void LifebuoyBooster::HashState(StateHash& hash) const { hash.Add(_isAvailable); }

// Unlike the base, this keeps the value. A press also arrives here, carrying only whether a charge
// is left, and the next report overwrites it.
void LifebuoyBooster::SetIsReached(bool value) {
  _isAvailable = value;
  RaiseConditionChanged();
}

void LifebuoyBooster::OnReachReport(bool reached) {
  SetIsReached(reached);
  if (Button* b = GetButton()) b->interactable = reached;
  if (Image* filler = _buttonFiller.Get()) filler->SetFillAmount(reached ? 0.0f : 1.0f);
}

}  // namespace tw
