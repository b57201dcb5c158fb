/*
 * Turns each raise of the hero level into one analytics event. Awake subscribes to the upgrade
 * system, and each signal then runs Send, which gathers the name, zone and minutes at that moment.
 */
#include "progression/PlayerUpgradeEventSender.h"

#include <string_view>

#include "buildings/MapManager.h"
#include "platform/core/Scene.h"
#include "progression/PlayerUpgradeSystem.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"

namespace tw {

void PlayerUpgradeEventSender::Awake() {
  _mapManager = scene().FindObjectOfType<MapManager>();
  if (PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance())
    upgraded_ = system->OnPlayerUpgrade.Subscribe([this](int level) { Send(level); });
}

// The handler holds `this`, so the subscription has to end with the component.
void PlayerUpgradeEventSender::OnDestroy() { upgraded_.Reset(); }

void PlayerUpgradeEventSender::Send(int level) {
  // Levels count from 1 and names from 0: level 3 reads _upgradeNames[2], while level 0 or one
  // past the list sends an empty name.
  const int index = level - 1;
  const std::string_view name =
      index >= 0 && index < static_cast<int>(_upgradeNames.size()) ? std::string_view(_upgradeNames[index]) : "";
  const Statistics* stats = Statistics::Instance();
  const int minutes = stats ? stats->GetIntMetric("mins_in_game", 0) : 0;
  AnalyticsSystem* analytics = AnalyticsSystem::Instance();
  if (!analytics) return;
  const MapManager* map = _mapManager.Get();
  const std::string area = MapManager::ZoneAnalyticsId(map ? map->LastOpenZone() : 0);
  analytics->SendEvent("upgrade", {"upgrade_number", level}, {"upgrade_name", std::string(name)},
                       {"current_area", area}, {"current_mins", minutes});
}

}  // namespace tw
