/*
 * Runs one building site from unpaid outline to finished building. What the site shows and accepts
 * follows from the BuildingState behind state_, which is either the site's own copy or the
 * registry's, so payments change the registry's entry directly once it is adopted. Events of the
 * interaction space drive the visit: steps of payment end in SpendMoneyForBuilding, which
 * completes the site or starts its timer when the price is reached. A completion runs through
 * BuildBuilding, Growth and FinishCompletion, and a stored mark spans these so that Start can
 * resume one that was cut short. Initialize or CreateBuildingState is meant to come before Start,
 * which acts on the restored state.
 */
#include "buildings/BuildingController.h"

#include "buildings/NearestAviableBuildingRouteManager.h"

#include <algorithm>
#include <vector>

#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/BuildingsTelemetry.h"
#include "buildings/FenceBuildingComponent.h"
#include "buildings/MapManager.h"
#include "buildings/TimedBuildingComponent.h"
#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "core/UniqueId.h"
#include "economy/MoneyFlyingSystemWhenSpending.h"
#include "economy/MoneyPlayerCollecter.h"
#include "lifeguard/PlayerInteractionSpace.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"

namespace tw {

namespace {

// The model's scale is the elapsed time divided by this, so after 0.1 s it stands at a quarter of
// its size.
constexpr float kGrowthSeconds = 0.4f;

const BuildingSettingsScriptable& Catalogue() { return BuildingSettingsScriptable::Current(); }

// An empty reference is skipped, so a site may go without any of its optional parts.
void SetActive(const Ref<GameObject>& ref, bool active) {
  if (GameObject* o = ref.Get()) o->SetActive(active);
}

// Carving ends switched on whatever it was before. The growth repeats this each frame because the
// model's scale has changed since the last one.
void RefreshCarving(NavMeshObstacle& obstacle) {
  obstacle.SetCarving(false);
  obstacle.SetCarving(true);
}

}  // namespace

// Returns a reference, so the fallback has to be a member and not a temporary. The id also goes
// into the pending key: a site whose id changes no longer finds its mark.
const std::string& BuildingController::GetUniqueId() const {
  if (const UniqueId* id = gameObject().GetComponent<UniqueId>()) return id->uniqueId;
  return uniqueIdFallback_;
}

BuildingMoneyProduce* BuildingController::MoneyProducer() const { return moneyProducer.Get(); }
TimedBuildingComponent* BuildingController::TimedBuilding() const { return _timedBuilding.Get(); }

// Only a fence has an id that affects its price; other sites ask the catalogue with 0.
int BuildingController::CurrentPrice() const {
  const FenceBuildingComponent* fence = gameObject().GetComponent<FenceBuildingComponent>();
  return Catalogue().SitePrice(buildingType, fence ? fence->FenceID() : 0);
}

// Without settings the component's own values stay, and the checks below apply to them as well.
// The subscriptions are kept in spaceEvents_ because their callbacks hold this site's pointer.
void BuildingController::Awake() {
  if (auto settings = StaticScriptableGetter::Settings()) {
    delayMoneyJob = settings->DelayMoneyJob();
    moneyPerJob = settings->MoneyPerJob();
  }
  if (moneyPerJob <= 0) {
    // A step of nothing (or less) would never finish the site, or would pay money back out.
    LogWarning("Building site '{}': MoneyPerJob is {}; paying 1 per step instead", gameObject().Name(), moneyPerJob);
    moneyPerJob = 1;
  }
  // With a delay of 0 the site pays at every physics step, since one step already brings the timer
  // above 0.
  if (delayMoneyJob < 0) {
    LogWarning("Building site '{}': DelayMoneyJob is {}; using 0", gameObject().Name(), delayMoneyJob);
    delayMoneyJob = 0;
  }
  if (TimedBuildingComponent* timed = _timedBuilding.Get()) timed->SetBuildingController(this);
  if (GameObject* space = interactionSpace.Get()) {
    if (auto* events = space->GetComponent<PlayerInteractionSpace>()) {
      spaceEvents_ += events->OnSpaceStartInteract.Subscribe([this] { OnInteractionStart(); });
      spaceEvents_ += events->OnSpaceInteracting.Subscribe([this] { OnInteracting(); });
      spaceEvents_ += events->OnSpaceEndInteract.Subscribe([this] { OnInteractionEnd(); });
    }
  }
}

// Settles what the restored state left open, in an order that matters: a built site returns early,
// and a site whose lost timer is cleared falls through to the check for a full payment.
void BuildingController::Start() {
  BuildingState& s = *state_;
  if (mendedAtRestore_) {
    // The file gets the mended state back at once (the registry's callback is set by now).
    mendedAtRestore_ = false;
    SaveBuilding();
  }
  if (s.isBuilded) {
    if (PlayerPrefs::GetInt(PendingKey(), 0) != 0) {
      // Saved as built, but the game ended before it finished growing: finish it now, so what
      // waits for its completion (safety, the tutorial) hears of it.
      LogInfo("Building site '{}' was completed while the game closed; finishing it", GetUniqueId());
      // Goes straight to the growth, as BuildBuilding returns at once for a built site. The
      // completion events are raised at its end, but the statistic is not counted and no zone is
      // opened a second time.
      ResetBuildingByState(true);
    }
    return;
  }
  if (s.IsBuildingStarted() && !HasTimedBuilding()) {
    // Saved while growing on a timer this site no longer has (the layout dropped it): no timer
    // would ever finish it, and a paid site takes no more money, so it would stand half built.
    LogWarning("Building site '{}' was saved under a timed construction it no longer has; completing it",
               GetUniqueId());
    s.buildingStartedTime = 0;
  }
  // Reached with a full site mainly when the block above has just cleared its construction start.
  if (!s.IsBuildingStarted() && s.moneyToBuild > 0 && s.currentMoneyProgress >= s.moneyToBuild) {
    // Paid under a construction that never finished: this is its first completion. (A site
    // restored from its state was marked built in Initialize.)
    LogInfo("Building site '{}' is fully paid; completing it", GetUniqueId());
    s.currentMoneyProgress = s.moneyToBuild;
    // An amount of 0 adds nothing and sends no coin flying, but still runs the check that
    // completes a full site.
    SpendMoneyForBuilding(0);
  }
}

// The callbacks use this site, so they must not outlive it.
void BuildingController::OnDestroy() { spaceEvents_.Clear(); }

std::string BuildingController::PendingKey() const {
  return PersistentKeys::Join(kCompletionPendingPrefix, GetUniqueId());
}

// Keeps a pointer to the caller's state, which therefore has to stay in place until another one is
// adopted. The price is mended before the progress because the progress is limited by it, and the
// check for a full site needs both.
void BuildingController::Initialize(BuildingState& state) {
  state_ = &state;
  // The numbers come from a file: keep them within what a site can hold.
  if (state.moneyToBuild <= 0) {
    const int price = CurrentPrice();
    LogWarning("Building site '{}': saved price {} is not above 0; using {}", GetUniqueId(), state.moneyToBuild, price);
    state.moneyToBuild = price;
  }
  // With a price of 100, a saved progress of 130 becomes 100 and the site then counts as fully
  // paid below; a saved -20 becomes 0.
  if (state.currentMoneyProgress < 0 || state.currentMoneyProgress > state.moneyToBuild) {
    const int clamped = std::clamp(state.currentMoneyProgress, 0, state.moneyToBuild);
    LogWarning("Building site '{}': saved progress {} is outside 0..{}; using {}", GetUniqueId(),
               state.currentMoneyProgress, state.moneyToBuild, clamped);
    state.currentMoneyProgress = clamped;
  }
  if (!state.isBuilded && !state.IsBuildingStarted() && state.currentMoneyProgress >= state.moneyToBuild) {
    if (HasTimedBuilding()) {
      // A timed site starts its construction in the step that fills it: this one lost its start.
      LogWarning("Building site '{}' is fully paid with no construction start saved; its construction starts now",
                 GetUniqueId());
      state.buildingStartedTime = Clock::Get().UtcNow().Ticks();
    } else {
      // A site completes in the step that fills it, so a full one not marked built lost its mark.
      // It is restored, not built again: its zone, safety points and statistic were counted then.
      LogWarning("Building site '{}' is fully paid but not marked built; restoring it as built", GetUniqueId());
      state.isBuilded = true;
    }
    mendedAtRestore_ = true;
  }
  // No animation here: a restored building stands at full size at once and raises no completion
  // events.
  ResetBuildingByState(false);
  SetMoneyText();
}

// The caller gets a copy while the site goes on using its own. Once the copy is stored, Adopt has
// to point the site at it, or later payments would not reach the stored one.
BuildingState BuildingController::CreateBuildingState() {
  ownState_ = BuildingState(GetUniqueId(), CurrentPrice(), 0, false, BuildingType::SimpleBuilding);
  state_ = &ownState_;
  ResetBuildingByState(false);
  SetMoneyText();
  return ownState_;
}

// Brings every part of the site in line with the state, so the state must be changed before the
// call. The flag matters only for a built site.
void BuildingController::ResetBuildingByState(bool useScaleAnim) {
  const BuildingState& s = *state_;
  BuildingMoneyProduce* producer = moneyProducer.Get();
  GameObject* timedObject = _timedBuilding ? &_timedBuilding->gameObject() : nullptr;
  if (s.isBuilded) {
    if (useScaleAnim) {
      // A growth already running is left alone, so a second call neither restarts it nor raises
      // the completion twice. Growth itself switches the finished model on, at scale 0.
      if (!growth_) growth_ = StartSequence(Growth());
    } else {
      SetActive(doneBuilding, true);
    }
    SetActive(rawBuilding, false);
    // The space goes away under a lifeguard still standing in it, so no visit end will come:
    // the guidance hears of the end here, or it would hide its arrow for good.
    if (visiting_) {
      visiting_ = false;
      if (NearestAviableBuildingRouteManager* guidance = NearestAviableBuildingRouteManager::Instance())
        guidance->EndInteracting();
    }
    SetActive(interactionSpace, false);
    if (Label* text = moneyText.Get()) text->gameObject().SetActive(false);
    SetActive(parentUI, false);
    if (timedObject) timedObject->SetActive(false);
    // Income starts with the growth, not at its end. Simple buildings and fences keep the income
    // their producer already has.
    if (producer) {
      producer->isWorking = true;
      if (buildingType != BuildingType::SimpleBuilding && buildingType != BuildingType::Fence)
        producer->SetIncome(Catalogue().GetIncomeValue(buildingType));
    }
    if (ShapeRenderer* icon = buildingIconRaw.Get()) icon->gameObject().SetActive(false);
    return;
  }
  SetActive(doneBuilding, false);
  SetActive(rawBuilding, true);
  SetActive(parentUI, true);
  SetActive(interactionSpace, true);
  if (Label* text = moneyText.Get()) text->gameObject().SetActive(true);
  if (producer) producer->isWorking = false;
  if (ShapeRenderer* icon = buildingIconRaw.Get()) {
    const std::string sprite = Catalogue().GetRawSprite(buildingType);
    if (!sprite.empty()) {
      icon->spriteName = sprite;
      // The icon lies flat under the top-down camera: no turn is needed to face it.
      icon->gameObject().SetActive(true);
    } else {
      icon->gameObject().SetActive(false);
    }
  }
  // Under construction the counter switched on above is hidden again and the timer shown. The
  // interaction space stays, but OnInteracting takes no money from a started site.
  if (s.IsBuildingStarted()) {
    SetActive(parentUI, false);
    if (timedObject) timedObject->SetActive(true);
  }
}

// Shows the same remainder twice, as a filled share of the plot and as a number.
void BuildingController::SetMoneyText() {
  const int left = state_->MoneyLeft();
  if (ShapeRenderer* fill = progressFill.Get()) {
    // The full size is taken once, before the first change: the lines below overwrite the shape's
    // size, and reading it again would shrink the plot at each payment.
    if (!progressFillSizeTaken_) {
      progressFillSize_ = fill->size;
      progressFillSizeTaken_ = true;
    }
    const int price = state_->moneyToBuild;
    const float share = price > 0 ? static_cast<float>(price - left) / static_cast<float>(price) : 0.0f;
    fill->size = {progressFillSize_.x, progressFillSize_.y * share};
    // Moves the centre back so the near edge stays put. With price 200, 50 left and a depth of 4,
    // the share is 0.75, the depth 3 and the offset -0.5: the fill runs from -2 to 1 within the
    // plot's -2 to 2.
    fill->offset.z = -progressFillSize_.y * (1.0f - share) * 0.5f;
    fill->visible = share > 0;
  }
  Label* text = moneyText.Get();
  if (!text) return;
  moneyTextBuffer_.clear();
  // Only the first placeholder is replaced: "{0} money" with 50 left gives "50 money". A format
  // without one is shown as it is.
  const std::string::size_type at = _moneyFormat.find("{0}");
  if (at == std::string::npos) {
    moneyTextBuffer_ = _moneyFormat;
  } else {
    moneyTextBuffer_.append(_moneyFormat, 0, at).append(std::to_string(left)).append(_moneyFormat, at + 3);
  }
  text->SetText(moneyTextBuffer_);
}

// Whether a fence may be bought is asked once per visit, so a fence that becomes available while
// the lifeguard stands there takes money only from the next visit on.
void BuildingController::OnInteractionStart() {
  buildingTimer = 0;
  canBuildFence = false;
  wasFencePopupShown = false;
  if (buildingType == BuildingType::Fence) {
    if (const auto* fence = gameObject().GetComponent<FenceBuildingComponent>())
      canBuildFence = fence->AviableToBuildFence();
  }
  visiting_ = true;
  if (NearestAviableBuildingRouteManager* guidance = NearestAviableBuildingRouteManager::Instance())
    guidance->StartInteracting();
  OnAnySiteInteractionStarted.Raise();
}

void BuildingController::OnInteracting() {
  BuildingState& s = *state_;
  if (s.isBuilded || s.IsBuildingStarted()) return;
  if (buildingType == BuildingType::Fence && !canBuildFence) {
    if (!wasFencePopupShown) ShowLockedFencePopup();
    return;
  }
  buildingTimer += Time::Get().FixedDeltaTime();
  // The timer has to pass the delay, not just reach it: with a delay of 0.1 s and steps of 0.04 s,
  // the third step pays.
  if (buildingTimer > delayMoneyJob && s.currentMoneyProgress < s.moneyToBuild) {
    // The last step asks only for what is missing: at 95 of 100 with 10 per step it asks for 5.
    // The site is then credited with what the wallet gave, which may differ.
    const int want = std::min(s.moneyToBuild - s.currentMoneyProgress, moneyPerJob);
    const int taken = MoneyGlobalController::SpendAnyMoney(want, "buy_building");
    SpendMoneyForBuilding(taken);
    buildingTimer = 0;
  }
}

void BuildingController::ShowLockedFencePopup() {
  // Set first, so the popup is asked for at most once per visit; the next visit's start clears it.
  wasFencePopupShown = true;
  if (BuildingPopup* popup = BuildingPopup::Instance())
    popup->ShowPopup(Catalogue().GetPopupSprite(BuildingType::Fence),
                     "Complete all buildings in the current area to unlock a new one!", "Next area", "It's locked",
                     "OK");
}

// The only place where payments raise the progress. An ordinary step is not saved here; the end of
// the visit or the completion does that.
void BuildingController::SpendMoneyForBuilding(int moneyAmount) {
  BuildingState& s = *state_;
  if (moneyAmount > 0) s.currentMoneyProgress += std::min(moneyAmount, s.moneyToBuild - s.currentMoneyProgress);
  if (s.currentMoneyProgress >= s.moneyToBuild && !s.isBuilded && !s.IsBuildingStarted()) {
    if (!HasTimedBuilding()) {
      BuildBuilding();
    } else {
      // The start time has to be set before the site is shown again, as that is what brings up the
      // timer. A timed kind is introduced now, and FinishCompletion leaves it out later.
      s.buildingStartedTime = Clock::Get().UtcNow().Ticks();
      ResetBuildingByState(false);
      DiscoverNewBuilding();
      SaveBuilding();
    }
  }
  SetMoneyText();
  if (moneyAmount > 0) {
    MoneyFlyingSystemWhenSpending* flights = MoneyFlyingSystemWhenSpending::Instance();
    MoneyPlayerCollecter* collector = MoneyPlayerCollecter::Instance();
    GameObject* target = parentUI.Get();
    if (flights && collector && target)
      flights->InitiateSingleMoneyFlying(collector->Position(), target->transform().Position());
  }
}

// The mark is written before the site is saved as built. The other way round, a game ending in
// between would restore a built site whose completion was never raised.
void BuildingController::BuildBuilding() {
  BuildingState& s = *state_;
  if (s.isBuilded) return;
  s.isBuilded = true;
  // Until the growth has raised the completion, a restart must finish it again.
  PlayerPrefs::SetInt(PendingKey(), 1);
  ResetBuildingByState(true);
  SaveBuilding();
  if (ParticleEffect* particle = doneBuildingParticle.Get()) particle->Play();
  BuildingsTelemetry::AddMetric("total_building", 1);
  if (buildingType == BuildingType::Fence) {
    if (MapManager* map = MapManager::Instance()) {
      map->OpenNextClosedZone();
    } else {
      LogError("Fence '{}' completed with no map manager in the scene; no zone opened", GetUniqueId());
    }
  }
}

// Scales the model up frame by frame. With frames of 0.15 s the scales are 0, 0.375 and 0.75, then
// the loop ends and FinishCompletion sets the full size. Without a model the time still passes and
// the completion is still raised.
Sequence BuildingController::Growth() {
  GameObject* model = doneBuilding.Get();
  std::vector<NavMeshObstacle*> obstacles;
  if (model) {
    model->transform().SetLocalScale({0, 0, 0});
    model->SetActive(true);
    model->GetComponentsInChildren(obstacles, true);
  }
  float t = 0;
  while (t < kGrowthSeconds) {
    // Looked up again after every wait, because the model may be gone by then; its obstacles are
    // touched only while it exists.
    if (GameObject* m = doneBuilding.Get()) {
      const float k = t / kGrowthSeconds;
      m->transform().SetLocalScale({k, k, k});
      for (NavMeshObstacle* o : obstacles) RefreshCarving(*o);
    }
    co_await NextFrame();
    t += Time::Get().DeltaTime();
  }
  FinishCompletion();
}

void BuildingController::FinishCompletion() {
  GameObject* model = doneBuilding.Get();
  if (model) model->transform().SetLocalScale({1, 1, 1});
  OnBuildingBuilded.Raise();
  const int safety = Catalogue().GetSafetyValue(buildingType);
  if (safety > 0) OnSafetyBuildingBuilded.Raise(safety);
  OnAnyBuildingBuilded.Raise();
  // Deleted only after the events: if the game ends before this, the next start grows the building
  // and raises them again.
  PlayerPrefs::DeleteKey(PendingKey());
  // An obstacle on the model itself is enough; its children are searched only when it has none.
  NavMeshObstacle* own = model ? model->GetComponent<NavMeshObstacle>() : nullptr;
  if (own) {
    RefreshCarving(*own);
  } else {
    std::vector<NavMeshObstacle*> obstacles;
    if (model) model->GetComponentsInChildren(obstacles, true);
    if (obstacles.empty()) LogError(kNoObstacleError);
    for (NavMeshObstacle* o : obstacles) RefreshCarving(*o);
  }
  if (!HasTimedBuilding()) DiscoverNewBuilding();
  // Until here IsGrowing() stays true, also for the listeners called above.
  growth_ = {};
}

// Introduces a kind once, not each site of it. The kind is recorded as discovered even when there
// is no popup to show it.
void BuildingController::DiscoverNewBuilding() {
  if (buildingType == BuildingType::SimpleBuilding || buildingType == BuildingType::Fence) return;
  if (BuildingSettingsScriptable::WasBuildingTypeDiscovered(buildingType)) return;
  const BuildingSettingsScriptable& catalogue = Catalogue();
  const BuildingInfo info = catalogue.GetBuildingInfo(buildingType);
  std::string title = "Construction Completed";
  std::string valueLine = " ";
  if (info.safetyValue > 0) {
    valueLine = " Safety:   " + catalogue.SafetySpriteFormat() + "  +" + std::to_string(info.safetyValue);
    title = "SERVICE";
  }
  // Comes after the safety check on purpose of order: a kind with both values shows its income and
  // the title for it. With neither, the general title and a blank value line remain.
  if (info.incomeValue > 0) {
    valueLine = " Income:   " + catalogue.IncomeSpriteFormat() + "  " + std::to_string(info.incomeValue);
    title = "ENTERTAINMENT";
  }
  std::string description;
  for (size_t i = 0; i < info.discription.size(); ++i) {
    // A backslash followed by n in the text becomes one line break, and both characters are
    // consumed. A backslash at the very end is kept, as the length is checked before looking
    // ahead.
    if (info.discription[i] == '\\' && i + 1 < info.discription.size() && info.discription[i + 1] == 'n') {
      description += '\n';
      ++i;
    } else {
      description += info.discription[i];
    }
  }
  description += '\n';
  description += valueLine;
  if (BuildingPopup* popup = BuildingPopup::Instance())
    popup->ShowPopup(info.sprite, description, info.name, title, "OK");
  BuildingSettingsScriptable::SaveDiscoveryOfCurrentBuildingType(buildingType);
}

// Saves once for the whole visit, so the file is not written at each paid step.
void BuildingController::OnInteractionEnd() {
  buildingTimer = 0;
  SaveBuilding();
  visiting_ = false;
  if (NearestAviableBuildingRouteManager* guidance = NearestAviableBuildingRouteManager::Instance())
    guidance->EndInteracting();
  OnAnySiteInteractionEnded.Raise();
}

// Without a callback the change stays in memory only and an error is logged.
void BuildingController::SaveBuilding() {
  if (OnNeedSaveBuilding) {
    OnNeedSaveBuilding();
  } else {
    LogError(kNoSaveCallbackError);
  }
}

}  // namespace tw
