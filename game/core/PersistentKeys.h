#pragma once
#include <string>
#include <string_view>

// Every preference key and save file of the game in one place. Owners read and write them through
// PlayerPrefs / GameDataManager; the meaning of each is with its owner.
namespace tw::PersistentKeys {

// Keys (int unless noted; a flag is 1 when set, 0 or absent when not).
inline constexpr const char* CurrentMoney = "CurrentMoney";                // the wallet; absent = 0
inline constexpr const char* SafetyScore = "SAFETY_SCORE";                 // 0..9999; absent = 0
inline constexpr const char* PrespawnedNPCAmount = "PrespawnedNPCAmount";  // beach NPCs created at start
inline constexpr const char* TutorGivedMoney = "TutorGivedMoney";          // flag: first rescue payout done
inline constexpr const char* LastOpenedZoneIndex = "LastOpenedZoneIndex";  // absent also marks a first start
inline constexpr const char* BuildingDiscoveredPrefix = "TypeOfBuildingHasAlreadyBeenBuilt";  // + BuildingType name
// + a site's id: 1 while a completed building has not yet raised its completion (it grows); a
// start that finds it finishes the completion.
inline constexpr const char* BuildingCompletionPendingPrefix = "BuildingCompletionPending";
inline constexpr const char* RunUpgradeLevel = "RunUpgradeLevel";
inline constexpr const char* SwimUpgradeLevel = "SwimUpgradeLevel";
inline constexpr const char* CapacityUpgradeLevel = "CapacityUpgradeLevel";
inline constexpr const char* PlayerUpgradeLevel = "PlayerUpgradeLevel";  // the hero level
inline constexpr const char* LifebouyAmount = "LifebouyAmount";          // absent = the booster's default count
inline constexpr const char* PowerUpAmount = "PowerUpAmount";
inline constexpr const char* SpeedUpAmount = "SpeedUpAmount";
inline constexpr const char* BoosterDiscoveredPrefix = "TypeOfBoosterHasAlreadyBeenUsed";  // + BoosterType name
inline constexpr const char* NextRewardTimestamp = "NextRewardTimestamp";          // string, invariant date text
inline constexpr const char* CompletedTutorialStages = "CompletedTutorialStages";  // 0..5
// flag: the tutorial's starting money was paid into this saved game (paid once, however often
// the first stage starts again)
inline constexpr const char* TutorialInitialMoneyGiven = "TutorialInitialMoneyGiven";
inline constexpr const char* WasBoosterTutorialAlreadyShowed = "WasBoosterTutorialAlreadyShowed";  // flag
inline constexpr const char* SharkAttackTutor = "SharkAttackTutor";                                // flag
inline constexpr const char* MusicState = "MusicState";             // flag; absent = 1 (on)
inline constexpr const char* SoundState = "SoundState";             // flag; absent = 1 (on)
inline constexpr const char* HapticState = "HapticState";           // flag; absent = 1 (on)
inline constexpr const char* TutorialStepPrefix = "TutorialStep_";  // + step name; only presence counts
// The first-time hints: flag each, set once the hint has been shown; and flag, 1 = hints off.
inline constexpr const char* HintDragShown = "HintDragShown";
inline constexpr const char* HintBuildShown = "HintBuildShown";
inline constexpr const char* HintSafetyShown = "HintSafetyShown";
inline constexpr const char* HintCapacityShown = "HintCapacityShown";
inline constexpr const char* HintReviveShown = "HintReviveShown";
inline constexpr const char* HintsOff = "HintsOff";
// flag; absent = 1 (analytics are sent). Kept when all saved data is cleared: an opt-out stays.
inline constexpr const char* TelemetryState = "TelemetryState";
inline constexpr const char* LocalNotificationsInstallDate =
    "LocalNotifications_InstallDate";  // string: 64-bit date form

// The step names the code reports under TutorialStepPrefix (scenes may add their own).
inline constexpr const char* TutorialStepNames[] = {"app_run",      "builded_serv", "save_drown",   "money_drown",
                                                    "builded_ent",  "money_ent",    "shop_upgrade", "buy_upgrade",
                                                    "shop_booster", "buy_booster",  "money_shark",  "captured_shark"};

// Save files in the data folder.
inline constexpr const char* BuildingsListFile = "BuildingsList.json";
inline constexpr const char* StatisticsFile = "Statistics.json";

// Keys made of a prefix and a name, joined with no separator ("TypeOfBuildingHasAlreadyBeenBuiltBar").
inline std::string Join(std::string_view prefix, std::string_view name) {
  std::string key;
  key.reserve(prefix.size() + name.size());
  key.append(prefix).append(name);
  return key;
}

}  // namespace tw::PersistentKeys
