/*
 * Keeps the saved states of the building sites in one list and has the sites work directly on its
 * entries, so writing that list saves their progress. Waking restores or creates the entries first
 * and then hooks up the sites' save requests, which lead back to a rewrite of the file, an event
 * and a metric update. Zone questions are answered from the scene's site lists: once one list is
 * done, the searches move on to the next. Both nearest-site searches gather candidates into one
 * shared scratch list, sort it by distance and return the first that qualifies.
 */
#include "buildings/BuildingGlobalController.h"

#include <algorithm>
#include <optional>

#include "buildings/BuildingController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingsTelemetry.h"
#include "core/GameDataManager.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"

namespace tw {

void BuildingGlobalController::Awake() {
  listHolder = {};
  buildingControllersList.clear();
  // Room for one entry per child, so a search that gathers no more sites than that does not have
  // to grow the scratch list.
  sorted_.reserve(transform().Children().size());
  Restore();
  // Has to follow Restore, which fills this list. A request from one site rewrites the whole file,
  // not just that site's record.
  for (auto& ref : buildingControllersList)
    if (BuildingController* site = ref.Get()) site->OnNeedSaveBuilding = [this] { SaveBuildings(); };
  // Reacts to the signal once, dropping the subscription first. With list 1 done and list 2 not,
  // only the third zone's sites are hidden again.
  tutorialEnd_ = OnTutorialEnd.Subscribe([this] {
    tutorialEnd_.Reset();
    // The tutorial's end shows every building it hid, those of closed zones too.
    if (!IsFenceAviableToUnlock(1)) HideClosedAreaBuildings(1);
    if (!IsFenceAviableToUnlock(2)) HideClosedAreaBuildings(2);
  });
  UpdateAllBuildingsDoneMetric();
}

// Pairs the child sites with their records by id. Records that no child claims stay in the list
// and are written back by later saves; two children with the same id end up sharing one record.
void BuildingGlobalController::Restore() {
  std::optional<BuildingListHolder> saved;
  // A missing file leaves `saved` empty; a damaged one is kept aside (".corrupt") with an error
  // line and reads as nothing, so every site starts fresh and the old file is not overwritten.
  GameDataManager<BuildingListHolder>::ReadFile(saveFileName, saved);
  if (saved) listHolder = std::move(*saved);
  std::vector<BuildingState>& states = listHolder.buildingsStateList;
  const auto& children = transform().Children();
  // Sites point into the list: room for every child first, so no later append moves it.
  states.reserve(states.size() + children.size());
  for (Transform* child : children) {
    BuildingController* site = child->gameObject().GetComponent<BuildingController>();
    // A child without the component is reported and skipped, so it gets no record and does not
    // appear among the registered sites.
    if (!site) {
      LogError(kNoSiteError);
      continue;
    }
    // Exact ids only: "Bar1" must not take the record of "Bar10".
    const std::string& id = site->GetUniqueId();
    auto match = std::find_if(states.begin(), states.end(), [&](const BuildingState& s) { return s.uniqueID == id; });
    if (match != states.end()) {
      site->Initialize(*match);
    } else {
      // The fresh state starts out inside the site. Without Adopt the site would go on changing
      // its own copy, and its progress would not reach the list that is saved.
      states.push_back(site->CreateBuildingState());
      site->Adopt(states.back());
    }
    buildingControllersList.emplace_back(site);
  }
}

// Listeners are told only after the write call. Pause and quit write the list directly and skip
// both the event and the metric.
void BuildingGlobalController::SaveBuildings() {
  GameDataManager<BuildingListHolder>::WriteFile(listHolder, saveFileName);
  OnBuildingBuilded.Raise();
  UpdateAllBuildingsDoneMetric();
}

void BuildingGlobalController::OnApplicationPause(bool paused) {
  // Money paid in during a visit is otherwise saved only when the lifeguard leaves the site.
  if (paused) GameDataManager<BuildingListHolder>::WriteFile(listHolder, saveFileName);
}

void BuildingGlobalController::OnApplicationQuit() {
  GameDataManager<BuildingListHolder>::WriteFile(listHolder, saveFileName);
}

void BuildingGlobalController::OnDestroy() {
  // The signal is static and outlives this component, so its end-of-tutorial reaction must be
  // detached here.
  tutorialEnd_.Reset();
  // The sites still point at the list, which goes with this component.
  for (auto& ref : buildingControllersList)
    if (BuildingController* site = ref.Get()) site->OnNeedSaveBuilding = nullptr;
}

// The list in memory is untouched, so the next save of a running registry writes the old progress
// back.
void BuildingGlobalController::DeleteBuildingDataStatic() { GameDataFiles::EraseFile(saveFileName); }

// An empty list counts as done, and so does a reference whose site is gone; neither can hold a
// fence back.
bool BuildingGlobalController::CheckBuildingsDone(const SiteList& sites) {
  return std::all_of(sites.begin(), sites.end(), [](const Ref<BuildingController>& ref) {
    const BuildingController* site = ref.Get();
    return !site || site->GetBuildingState().IsDone();
  });
}

// Each id looks at its own list only, so 2 can be true while 1 is still false. Code that needs the
// zones in order tests fence 1 first, as CurrentZoneSites does.
bool BuildingGlobalController::IsFenceAviableToUnlock(int fenceID) const {
  switch (fenceID) {
    case 1:
      return CheckBuildingsDone(buildingsDoneToUnlockFence_1);
    case 2:
      return CheckBuildingsDone(buildingsDoneToUnlockFence_2);
    case 3:
      return CheckBuildingsDone(buildingsDoneToUnlockFence_3_4);
    default:
      LogError(kBadFenceError);
      return false;
  }
}

int BuildingGlobalController::BuiltCount() const {
  return static_cast<int>(std::count_if(buildingControllersList.begin(), buildingControllersList.end(),
                                        [](auto& ref) { return ref && ref->GetBuildingState().isBuilded; }));
}

// The third zone is checked without the sites that the fourth list names: with A, B and C in the
// third list and C in the fourth, only A and B must be done. The fence check for id 3 still waits
// for C.
void BuildingGlobalController::UpdateAllBuildingsDoneMetric() const {
  SiteList third;
  for (const auto& ref : buildingsDoneToUnlockFence_3_4) {
    const bool excluded = std::any_of(buildingsDoneToUnlockFence_4.begin(), buildingsDoneToUnlockFence_4.end(),
                                      [&](const Ref<BuildingController>& r) { return r.Get() == ref.Get(); });
    if (!excluded) third.push_back(ref);
  }
  const bool all = CheckBuildingsDone(buildingsDoneToUnlockFence_1) &&
                   CheckBuildingsDone(buildingsDoneToUnlockFence_2) && CheckBuildingsDone(third);
  BuildingsTelemetry::SetMaxMetric("all_building_done", all ? 1 : 0);
}

void BuildingGlobalController::SetActive(const SiteList& sites, bool active) {
  for (const auto& ref : sites)
    if (BuildingController* site = ref.Get()) site->gameObject().SetActive(active);
}

// The id names the fence in front of the hidden zone, and only that one zone is affected: 1 hides
// the second zone but not the third. Ids other than 1 and 2 do nothing.
void BuildingGlobalController::HideClosedAreaBuildings(int fenceID) {
  if (fenceID == 1) {
    SetActive(buildingsDoneToUnlockFence_2, false);
    SetActive(optionalBuildingsBesideFence_2, false);
  }
  if (fenceID == 2) {
    SetActive(buildingsDoneToUnlockFence_3_4, false);
    SetActive(optionalBuildingsBesideFence_3_4, false);
  }
}

void BuildingGlobalController::ShowClosedAreaBuildings(int fenceID) {
  if (fenceID == 1) {
    SetActive(buildingsDoneToUnlockFence_2, true);
    SetActive(optionalBuildingsBesideFence_2, true);
  }
  if (fenceID == 2) {
    SetActive(buildingsDoneToUnlockFence_3_4, true);
    SetActive(optionalBuildingsBesideFence_3_4, true);
  }
}

// The zone follows from which sites are done, not from whether a fence was bought. With everything
// done, the third zone's list is still the answer.
const BuildingGlobalController::SiteList& BuildingGlobalController::CurrentZoneSites() const {
  if (!IsFenceAviableToUnlock(1)) return buildingsDoneToUnlockFence_1;
  if (IsFenceAviableToUnlock(2)) return buildingsDoneToUnlockFence_3_4;
  return buildingsDoneToUnlockFence_2;
}

// Works on the sites the caller has just put into the scratch list, which must not hold null.
// Distances of 8, 3 and 5 become 3, 8, 5 after the first pass and 3, 5, 8 after the second; the
// first site that passes the test is then returned, or null if none does.
Transform* BuildingGlobalController::NearestOf(const Transform* playerTrans,
                                               bool (*qualifies)(const BuildingController&)) {
  if (!playerTrans) return nullptr;
  const Vec3 from = playerTrans->Position();
  // Insertion sort: stable (equal distances keep list order) and, unlike std::stable_sort, it
  // needs no buffer, so the guidance's periodic query allocates nothing.
  for (size_t i = 1; i < sorted_.size(); ++i) {
    BuildingController* site = sorted_[i];
    const float d = Vec3::Distance(site->transform().Position(), from);
    size_t j = i;
    while (j > 0 && Vec3::Distance(sorted_[j - 1]->transform().Position(), from) > d) {
      sorted_[j] = sorted_[j - 1];
      --j;
    }
    sorted_[j] = site;
  }
  for (BuildingController* site : sorted_)
    if (qualifies(*site)) return &site->transform();
  return nullptr;
}

Transform* BuildingGlobalController::ShowNearestAviableBuilding(const Transform* playerTrans) {
  sorted_.clear();
  for (const auto& ref : CurrentZoneSites())
    if (BuildingController* site = ref.Get()) sorted_.push_back(site);
  return NearestOf(playerTrans, [](const BuildingController& site) {
    const BuildingState& s = site.GetBuildingState();
    // Money already paid counts: a price of 100 with 40 paid needs 60 in the wallet, and exactly
    // 60 is enough. Sites whose construction has started are passed over, as there is nothing left
    // to pay there.
    return !s.isBuilded && !s.IsBuildingStarted() &&
           s.moneyToBuild - s.currentMoneyProgress <= MoneyGlobalController::CurrentMoney();
  });
}

Transform* BuildingGlobalController::ShowNearestAviableMoneyBuilding(const Transform* playerTrans) {
  sorted_.clear();
  auto add = [&](const SiteList& list) {
    for (const auto& ref : list)
      if (BuildingController* site = ref.Get()) sorted_.push_back(site);
  };
  // Unlike the search for a site to buy, this one adds up the zones, because finished buildings in
  // earlier zones go on producing coins. The optional sites are in none of these lists and are not
  // found.
  add(buildingsDoneToUnlockFence_1);
  if (IsFenceAviableToUnlock(1)) {
    add(buildingsDoneToUnlockFence_2);
    if (IsFenceAviableToUnlock(2)) add(buildingsDoneToUnlockFence_3_4);
  }
  return NearestOf(playerTrans, [](const BuildingController& site) {
    const BuildingMoneyProduce* producer = site.MoneyProducer();
    return producer && producer->IsWaitingMoneyPickup();
  });
}

}  // namespace tw
