/*
 * Turns the present state of the tutorial into an errand for the lifeguard or a button to tap.
 * Choose remembers nothing and reads the route's target anew on each call, while ButtonToTap
 * counts frames until a button has been up long enough. The two meet at the upgrade layer: Choose
 * keeps the lifeguard standing while the layer's button can be pressed, which gives ButtonToTap
 * time to reach its count.
 */
#include "app/AutopilotTutorial.h"

#include <cmath>

#include "app/AutopilotPacing.h"
#include "buildings/BuildingController.h"
#include "buildings/UpgradeBuilding.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw::app {

namespace {

// `place` gives the centre and `space` only the size. Without a box the lifeguard must be less
// than 1 unit from the centre on both axes.
bool Inside(const GameObject& place, Vec3 p, const GameObject* space) {
  const BoxCollider* box = space ? space->GetComponent<BoxCollider>() : nullptr;
  const Vec3 c = place.transform().Position();
  const float hx = box ? box->size.x * 0.5f - kInside : 1.0f;
  const float hz = box ? box->size.z * 0.5f - kInside : 1.0f;
  return std::fabs(p.x - c.x) < hx && std::fabs(p.z - c.z) < hz;
}

const Button* Tappable(const Button* button) { return button && button->IsInteractable() ? button : nullptr; }

}  // namespace

// A scene without a tutorial manager counts as not in the tutorial, so building rounds and
// shopping go ahead.
bool AutopilotTutorial::Running() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial && !tutorial->IsTutorialOver();
}

AutopilotTutorial::Action AutopilotTutorial::Choose(const GameObject& lifeguard, Vec3& target) const {
  const TutorialManager* tutorial = TutorialManager::Instance();
  // The hero page is up at the station: stay while its tutorial button is read and tapped.
  if (const PlayerTutorialUpgradeUI* layer = PlayerTutorialUpgradeUI::Instance();
      layer && Tappable(layer->btnToFinishTutorial.Get()))
    return Action::Stand;
  const TutorialRouteController* route = TutorialRouteController::Instance();
  const Transform* to = route ? route->Target() : nullptr;
  if (!tutorial || !to || tutorial->IsTutorialOver()) return Action::None;
  const GameObject& place = to->gameObject();
  const Vec3 from = lifeguard.transform().Position();
  if (const auto* site = place.GetComponent<BuildingController>()) {
    // The offered site, once the wallet covers it.
    const BuildingState& s = site->GetBuildingState();
    // The money test comes before the position test, so a short wallet gives None even inside the
    // plot, and Drive goes on to swimmers and coins.
    if (s.IsDone() || s.MoneyLeft() > MoneyGlobalController::CurrentMoney()) return Action::None;
    if (Inside(place, from, site->interactionSpace.Get())) return Action::Stand;
    target = place.transform().Position();
    return Action::Walk;
  }
  if (place.GetComponent<UpgradeBuilding>()) {
    // The station serves as its own space, so its own collider sets the size.
    if (Inside(place, from, &place)) return Action::Stand;
    target = place.transform().Position();
    return Action::Walk;
  }
  return Action::None;
}

bool AutopilotTutorial::ButtonToTap(Vec2& at) {
  const Button* button = nullptr;
  if (const TutorialWindowsUI* windows = TutorialWindowsUI::Instance(); windows && windows->IsOpen())
    button = Tappable(windows->OkBtn.Get());
  if (!button)
    if (const PlayerTutorialUpgradeUI* layer = PlayerTutorialUpgradeUI::Instance())
      button = Tappable(layer->btnToFinishTutorial.Get());
  const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) {
    // With no button to press the count starts over, so the next one gets its full reading time.
    shownFrames_ = 0;
    return false;
  }
  if (++shownFrames_ < kReadingFrames) return false;
  // Starting over after a tap means a button that stays up is offered again only after another 40
  // calls.
  shownFrames_ = 0;
  at = rect->ScreenRect().Center();
  return true;
}

}  // namespace tw::app
