/*
 * Clears saved progress piece by piece or all at once. Steps owned by other subsystems first look
 * for a callback in the shared Hooks() and return after running it, so the default write or erase
 * is reached only while that callback is empty. ClearAllSavedData chains three of the steps before
 * emptying the preference store.
 */
#include "core/SavedDataUtility.h"

#include "core/GameDataManager.h"
#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

SavedDataUtility::ClearHooks& SavedDataUtility::Hooks() {
  static ClearHooks hooks;
  return hooks;
}

void SavedDataUtility::ClearAllSavedData() {
  ClearTutorialDataProgress();
  DeleteBuildingDataStatic();
  ClearMoneyData();
  // A player who turned analytics off keeps them off through a restart of the game.
  const bool telemetryOff = PlayerPrefs::GetInt(PersistentKeys::TelemetryState, 1) == 0;
  // Comes after the steps so that keys they wrote, such as the zero balance, go too; the opt-out
  // has to be read before.
  PlayerPrefs::DeleteAll();
  // An absent key reads as 1, so only the off state needs writing back.
  if (telemetryOff) PlayerPrefs::SetInt(PersistentKeys::TelemetryState, 0);
}

void SavedDataUtility::ClearTutorialDataProgress() {
  if (Hooks().clearTutorialProgress) return Hooks().clearTutorialProgress();
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 0);
}

void SavedDataUtility::DeleteBuildingDataStatic() {
  if (Hooks().deleteBuildingData) return Hooks().deleteBuildingData();
  GameDataFiles::EraseFile(PersistentKeys::BuildingsListFile);
}

void SavedDataUtility::ClearMoneyData() { MoneyGlobalController::SetMoneyToZero(); }

void SavedDataUtility::ClearStatistics() {
  if (Hooks().clearStatistics) return Hooks().clearStatistics();
  if (GameDataFiles::IsFileExists(PersistentKeys::StatisticsFile))
    GameDataFiles::EraseFile(PersistentKeys::StatisticsFile);
}

void SavedDataUtility::ClearIslandPopulation() {
  if (Hooks().clearPopulation) return Hooks().clearPopulation();
  PlayerPrefs::SetInt(PersistentKeys::PrespawnedNPCAmount, 0);
}

void SavedDataUtility::ClearSafetyScore() { PlayerPrefs::SetInt(PersistentKeys::SafetyScore, 0); }

}  // namespace tw
