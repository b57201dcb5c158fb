#pragma once
#include <functional>

namespace tw {

// Commands that wipe parts of the saved state, and one that wipes it all (the settings menu's
// restart). Steps whose data belongs to another subsystem go through that subsystem's clear
// operation, which it puts in Hooks(); until it does, a default does the same to the saved data.
class SavedDataUtility {
 public:
  // In this order: the tutorial's progress, the building file, the money (OnMoneyChanged is
  // raised), then every preference key but an analytics opt-out ("TelemetryState" 0).
  // "Statistics.json" is left alone.
  static void ClearAllSavedData();
  // "CompletedTutorialStages" = 0.
  static void ClearTutorialDataProgress();
  // Erases "BuildingsList.json".
  static void DeleteBuildingDataStatic();
  static void ClearMoneyData();
  // Erases "Statistics.json" when it exists.
  static void ClearStatistics();
  // "PrespawnedNPCAmount" = 0.
  static void ClearIslandPopulation();
  // "SAFETY_SCORE" = 0 in the store only; a running safety manager keeps its own copy.
  static void ClearSafetyScore();

  // The owners' clear operations. Code wiring, not game state: set them to static functions
  // (they outlive scenes and are not reset with them). Empty means the default.
  struct ClearHooks {
    std::function<void()> clearTutorialProgress;
    std::function<void()> deleteBuildingData;
    std::function<void()> clearStatistics;
    std::function<void()> clearPopulation;
  };
  static ClearHooks& Hooks();
};

}  // namespace tw
