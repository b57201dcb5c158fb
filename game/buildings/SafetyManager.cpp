/*
 * Keeps the score, its stored copy and the level derived from it in step. Awake loads the table
 * and the stored score and builds the running sums, which the level lookup depends on. Later
 * changes, from rescues, drownings, finished safety buildings or a reset, pass through Store,
 * which saves, recomputes the level and then raises the event. Awake raises nothing, so a listener
 * has to read the starting values itself.
 */
#include "buildings/SafetyManager.h"

#include <algorithm>

#include "buildings/BuildingController.h"
#include "buildings/BuildingsTelemetry.h"
#include "buildings/SafetyData.h"
#include "core/PersistentKeys.h"
#include "platform/diagnostics/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

const SafetyData& SafetyManager::GetSafetyData() const {
  // Outlives the calls, so the returned reference stays valid when no table was loaded.
  static const SafetyData kDefaults;
  return safetyData ? *safetyData : kDefaults;
}

void SafetyManager::Awake() {
  if (!safetyData) safetyData = Resources::Get().Load<SafetyData>(SafetyData::kResourceName);
  CurrentSafetyScore = PlayerPrefs::GetInt(PersistentKeys::SafetyScore, 0);
  if (CurrentSafetyScore < 0 || CurrentSafetyScore > kMaxScore) {
    const int clamped = std::clamp(CurrentSafetyScore, 0, kMaxScore);
    LogWarning("SafetyManager: stored score {} is outside 0..{}; using {}", CurrentSafetyScore, kMaxScore, clamped);
    CurrentSafetyScore = clamped;
  }
  // Stored from the start, so the first drowning or rescue of a run only updates the key.
  if (!PlayerPrefs::HasKey(PersistentKeys::SafetyScore))
    PlayerPrefs::SetInt(PersistentKeys::SafetyScore, CurrentSafetyScore);
  AccumulatedScoresForNextLevelList.clear();
  // Summed in 64 bits and clamped on storing, so a huge table saturates instead of overflowing an
  // int.
  long long sum = 0;
  for (int points : GetSafetyData().SafetyScoresPerLevel()) {
    sum += points;
    AccumulatedScoresForNextLevelList.push_back(static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
  }
  SetLevel(GetSafetyLevelFromCurrentScore());
}

void SafetyManager::OnEnable() {
  subscriptions_ +=
      BuildingController::SubscribeOnSafetyBuildingBuilded([this](int amount) { AddSafetyScore(amount); });
  if (subscribeSources) subscribeSources(*this, subscriptions_);
}

void SafetyManager::OnNPCSavedOnBeach(bool drowned) {
  AddSafetyScore(drowned ? GetSafetyData().ScoreForSavedDrowned() : GetSafetyData().ScoreForSavedDefault());
}

void SafetyManager::OnNPCDrowned() { RemoveSafetyScore(GetSafetyData().PenaltyScoreForDrowned()); }

void SafetyManager::OnDisable() { subscriptions_.Clear(); }

// With sums 10, 30, 60 a score of 30 passes the first two and stops at 60, giving level 2. An
// exact match counts as reached. The early stop relies on sums that never decrease, so the table
// must hold no negative points.
int SafetyManager::GetSafetyLevelFromCurrentScore() const {
  int level = 0;
  for (int sum : AccumulatedScoresForNextLevelList) {
    if (CurrentSafetyScore < sum) break;
    ++level;
  }
  return level;
}

void SafetyManager::SetLevel(int level) {
  _currentSafetyLevel = level;
  BuildingsTelemetry::SetMaxMetric("last_levelup", level);
}

void SafetyManager::Store(long long score) {
  // The range is enforced here for each change: 9990 + 29 is stored as 9999, and 2 - 3 as 0.
  PlayerPrefs::SetInt(PersistentKeys::SafetyScore, static_cast<int>(std::clamp<long long>(score, 0, kMaxScore)));
  CurrentSafetyScore = PlayerPrefs::GetInt(PersistentKeys::SafetyScore, 0);
  SetLevel(GetSafetyLevelFromCurrentScore());
  // Raised last, so listeners that query the manager see the new score and level.
  OnSafetyScoreUpdate.Raise(_currentSafetyLevel, CurrentSafetyScore);
}

// Widened before the addition, so even an extreme amount reaches the clamp without overflow.
void SafetyManager::AddSafetyScore(int amount) { Store(static_cast<long long>(CurrentSafetyScore) + amount); }

void SafetyManager::RemoveSafetyScore(int amount) { Store(static_cast<long long>(CurrentSafetyScore) - amount); }

void SafetyManager::ClearSafetyScore() { Store(0); }

void SafetyManager::SafetyLevelFromCurrentScoreDebug() const {
  for (int sum : AccumulatedScoresForNextLevelList) {
    if (sum > debugScore) break;
    LogInfo("AScore: {}", sum);
  }
}

}  // namespace tw
