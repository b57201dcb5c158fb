/*
 * Turns a swimmer's SavedOnBeach event into a counted metric and an analytics event; the
 * subscription made in OnEnable ends in OnDisable, so saves are heard while the component is
 * enabled.
 */
#include "rescue/SavedNPCStatistics.h"

#include "buildings/MapManager.h"
#include "platform/core/GameObject.h"
#include "rescue/DrownedAgent.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"

namespace tw {

const char* SavedNPCStatistics::MetricFor(bool isDrowned, bool sharkSource) {
  // isDrowned picks the pair and sharkSource the name in it: a live swimmer taken from a shark
  // counts as saved_from_shark, a drowned one as saved_shark_victim.
  if (isDrowned) return sharkSource ? "saved_shark_victim" : "saved_drowned";
  return sharkSource ? "saved_from_shark" : "saved_drowning";
}

void SavedNPCStatistics::Awake() { agent = gameObject().GetComponent<DrownedAgent>(); }

void SavedNPCStatistics::OnEnable() {
  if (DrownedAgent* a = agent.Get()) saved_ = a->SavedOnBeach.Subscribe([this](bool isDrowned) { Saved(isDrowned); });
}

void SavedNPCStatistics::OnDisable() { saved_.Reset(); }

void SavedNPCStatistics::Saved(bool isDrowned) {
  DrownedAgent* a = agent.Get();
  const bool shark = a && a->DrowingSource() == NPCController::DrowingSource::Shark;
  Statistics* statistics = Statistics::Instance();
  const int minutes = statistics ? statistics->GetIntMetric("mins_in_game", 0) : 0;
  // Counted before the analytics check, so a missing AnalyticsSystem costs the event but not the
  // metric.
  if (statistics) statistics->AddMetric(MetricFor(isDrowned, shark), 1);
  AnalyticsSystem* analytics = AnalyticsSystem::Instance();
  if (!analytics) return;
  MapManager* map = MapManager::Instance();
  analytics->SendEvent(isDrowned ? "mob_reanimated" : "mob_saved",
                       {"current_area", MapManager::ZoneAnalyticsId(map ? map->LastOpenZone() : 0)},
                       {"current_mins", minutes});
}

}  // namespace tw
