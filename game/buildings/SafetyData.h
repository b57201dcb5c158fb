#pragma once
#include <string_view>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace tw {

// The safety table (the settings asset "SafetyData"): points for a rescue, the penalty for a
// drowning, and the points each level needs, in level order.
class SafetyData {
 public:
  static constexpr const char* kResourceName = "SafetyData";
  static constexpr std::string_view kAssetKind = "SafetyData";

  int scoreForSavedDefault = 2;
  int scoreForSavedDrowned = 1;
  int penaltyScoreForDrowned = 3;
  std::vector<int> safetyScoresPerLevel;

  int ScoreForSavedDefault() const { return scoreForSavedDefault; }
  int ScoreForSavedDrowned() const { return scoreForSavedDrowned; }
  int PenaltyScoreForDrowned() const { return penaltyScoreForDrowned; }
  void SetPenaltyScoreForDrowned(int value) { penaltyScoreForDrowned = value; }
  const std::vector<int>& SafetyScoresPerLevel() const { return safetyScoresPerLevel; }
};
TW_RECORD(SafetyData, scoreForSavedDefault, scoreForSavedDrowned, penaltyScoreForDrowned, safetyScoresPerLevel)

}  // namespace tw
