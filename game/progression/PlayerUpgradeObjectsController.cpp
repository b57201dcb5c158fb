/*
 * Shows and hides the outfit objects from two inputs, the hero level and whether the lifeguard is
 * in water. Start subscribes to both and then dresses once. Each later signal runs SetVisible over
 * the whole list again, so the result does not depend on what was shown before.
 */
#include "progression/PlayerUpgradeObjectsController.h"

#include "lifeguard/AgentInWaterController.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/StateHash.h"
#include "progression/PlayerUpgradeSystem.h"

namespace tw {
namespace {

void Show(const Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.Get()) o->SetActive(show);
}

// Pieces that have one form for the sand and one for the sea.
bool SwapsWithWater(PlayerVisaulUpgrades type) {
  return type == PlayerVisaulUpgrades::RescueBouy || type == PlayerVisaulUpgrades::Flippers ||
         type == PlayerVisaulUpgrades::Torpedo || type == PlayerVisaulUpgrades::Turbo;
}

}  // namespace

bool PlayerUpgradeObjectsController::InWater() const {
  // With no agent wired the lifeguard counts as on land.
  const AgentInWaterController* water = waterAgent.Get();
  return water && water->IsInWater();
}

void PlayerUpgradeObjectsController::SetVisible(int playerLevel) {
  playerUpgradesLevel = playerLevel;
  // Shown first and hidden again by an unlocked mask in the loop, so a level below the mask's
  // brings them back.
  Show(sunglasses, true);
  const bool inWater = InWater();
  for (const UpgradeVisibleObject& piece : upgradesList) {
    if (playerLevel < piece.levelToUnlock) {
      Show(piece.groundObject, false);
      Show(piece.waterObject, false);
      continue;
    }
    // Both forms go on first and the water state then takes one away: unlocked flippers keep only
    // the ground form on land, but both in the sea.
    Show(piece.groundObject, true);
    Show(piece.waterObject, true);
    if (piece.upgradeType == PlayerVisaulUpgrades::Mask) Show(sunglasses, false);
    if (inWater) {
      // The ring is held on land only; flippers and the propellers keep both forms in the sea.
      if (piece.upgradeType == PlayerVisaulUpgrades::RescueBouy) Show(piece.groundObject, false);
    } else if (SwapsWithWater(piece.upgradeType)) {
      Show(piece.waterObject, false);
    }
  }
}

void PlayerUpgradeObjectsController::Start() {
  if (PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance())
    upgraded_ = system->OnPlayerUpgrade.Subscribe([this](int level) { SetVisible(level); });
  waterChanged_ = AgentInWaterController::OnWaterStateChanged.Subscribe(
      [this](bool) { SetVisible(PlayerUpgradeSystem::GetCurrentUpgradeLevel()); });
  // The signals report changes only, so the stored level is applied once here.
  SetVisible(PlayerUpgradeSystem::GetCurrentUpgradeLevel());
}

void PlayerUpgradeObjectsController::HashState(StateHash& hash) const { hash.Add(playerUpgradesLevel); }

void PlayerUpgradeObjectsController::OnDestroy() {
  upgraded_.Reset();
  waterChanged_.Reset();
}

}  // namespace tw
