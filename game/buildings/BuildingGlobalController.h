#pragma once
#include <vector>

#include "buildings/BuildingState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class BuildingController;
class Transform;

// The registry of building sites: every site hangs under its object as a direct child. At
// creation it restores each site from "BuildingsList.json" (or gives it a fresh state) and
// afterwards writes the whole file again whenever a site asks to be saved. It knows which sites
// make up which zone, whether the fence at a zone's end may be bought, hides the sites of zones
// not yet reachable, and finds the nearest site the player can afford.
class BuildingGlobalController : public Component,
                                 public SceneInstance<BuildingGlobalController, InstancePolicy::LatestWins> {
 public:
  using SiteList = std::vector<Ref<BuildingController>>;

  static constexpr const char* saveFileName = "BuildingsList.json";
  static constexpr const char* kNoSiteError = "no BuildingController component on building in Buildings parent";
  static constexpr const char* kBadFenceError = "incorrect fence ID, must be: [1, 2, 3]";

  // The main tutorial raises this at its end (it sits above the buildings, so it raises the
  // registry's signal rather than the registry listening to it).
  static inline StaticEvent<> OnTutorialEnd;

  // The zones' sites (scene data): all of a list must be done before the fence after it may be
  // bought. The fourth list names third-zone sites the all-buildings-done metric leaves out.
  SiteList buildingsDoneToUnlockFence_1;
  SiteList buildingsDoneToUnlockFence_2;
  SiteList buildingsDoneToUnlockFence_3_4;
  SiteList buildingsDoneToUnlockFence_4;
  // Sites that show and hide with the second or the third list above but that no fence waits for
  // (the shark traps out at sea).
  SiteList optionalBuildingsBesideFence_2;
  SiteList optionalBuildingsBesideFence_3_4;
  // Every registered site, in child order.
  SiteList buildingControllersList;
  // The saved states, in file order.
  BuildingListHolder listHolder;
  // Raised after every save of the file.
  Event<> OnBuildingBuilded;

  void SaveBuildings();
  bool IsFenceAviableToUnlock(int fenceID) const;
  static bool CheckBuildingsDone(const SiteList& sites);
  // The nearest unbuilt site of the current zone whose remaining price the wallet covers.
  Transform* ShowNearestAviableBuilding(const Transform* playerTrans);
  // The nearest building of the open zones with its income coin waiting.
  Transform* ShowNearestAviableMoneyBuilding(const Transform* playerTrans);
  void HideClosedAreaBuildings(int fenceID);
  void ShowClosedAreaBuildings(int fenceID);
  // Erase the save file (its content becomes empty); running sites keep their states.
  void DeleteBuildingData() { DeleteBuildingDataStatic(); }
  static void DeleteBuildingDataStatic();
  // How many registered sites are built.
  int BuiltCount() const;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Restore();
  void UpdateAllBuildingsDoneMetric() const;
  void SetActive(const SiteList& sites, bool active);
  const SiteList& CurrentZoneSites() const;
  Transform* NearestOf(const Transform* playerTrans, bool (*qualifies)(const BuildingController&));

  Subscription tutorialEnd_;
  std::vector<BuildingController*> sorted_;
};

}  // namespace tw
