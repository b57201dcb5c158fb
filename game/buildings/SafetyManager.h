#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class SafetyData;

// The beach's safety score, kept in the preference store ("SAFETY_SCORE", always 0..9999): up
// when swimmers come back alive and when safety buildings are completed, down when a swimmer
// drowns. A designer table of points per level divides it into levels.
class SafetyManager : public Component, public SceneInstance<SafetyManager, InstancePolicy::LatestWins> {
 public:
  static constexpr int kMaxScore = 9999;

  // The rescue's OnAnyNPCSavedOnBeach and the holiday-makers' change to Drowned come from
  // subsystems above the buildings, so the scene wires them: called when the manager is enabled,
  // it subscribes the handlers below into `subs` (cleared when the manager is disabled).
  std::function<void(SafetyManager&, Subscriptions& subs)> subscribeSources;

  // The table; the asset "SafetyData" when unset at creation, else the defaults with no levels.
  std::shared_ptr<const SafetyData> safetyData;
  // Running sums of the table: entry i is the score at which level i + 1 is reached.
  std::vector<int> AccumulatedScoresForNextLevelList;
  int CurrentSafetyScore = 0;
  int debugScore = 0;
  // (level, score) after every change of the score.
  Event<int, int> OnSafetyScoreUpdate;

  const SafetyData& GetSafetyData() const;
  int CurrentSafetyLevel() const { return _currentSafetyLevel; }
  int GetSafetyLevelFromCurrentScore() const;
  void ClearSafetyScore();
  // A swimmer came back on the beach alive; `drowned`: it had drowned and was reanimated.
  void OnNPCSavedOnBeach(bool drowned);
  // A swimmer drowned.
  void OnNPCDrowned();
  void AddSafetyScore(int amount);
  void RemoveSafetyScore(int amount);

  void Add_10_SafetyScore() { AddSafetyScore(10); }
  void Add_29_SafetyScore() { AddSafetyScore(29); }
  void Add_100_SafetyScore() { AddSafetyScore(100); }
  void Add_250_SafetyScore() { AddSafetyScore(250); }
  void Remove_10_SafetyScore() { RemoveSafetyScore(10); }
  void Remove_29_SafetyScore() { RemoveSafetyScore(29); }
  void Remove_100_SafetyScore() { RemoveSafetyScore(100); }
  void Remove_250_SafetyScore() { RemoveSafetyScore(250); }
  void SafetyLevelFromCurrentScoreDebug() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetLevel(int level);
  void Store(long long score);

  int _currentSafetyLevel = 0;
  Subscriptions subscriptions_;
};

}  // namespace tw
