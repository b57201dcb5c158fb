#pragma once
#include <functional>
#include <string>

#include "buildings/BuildingState.h"
#include "buildings/BuildingType.h"
#include "core/PersistentKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Vec.h"

namespace tw {

class BuildingMoneyProduce;
class BuildingSettingsScriptable;
class GameObject;
class Label;
class ParticleEffect;
class ShapeRenderer;
class TimedBuildingComponent;

// One building site: an outline with the kind's icon and the money still needed. While the
// lifeguard stands still in its interaction space, money flows from the wallet into the site in
// steps; once paid the building completes (or its timed construction starts), grows into place,
// produces income and safety points, and the first of its kind is introduced with the popup.
// Completing a fence opens the next map zone.
class BuildingController : public Component {
 public:
  // (safety points) raised when a building with safety points has finished growing.
  static inline StaticEvent<int> OnSafetyBuildingBuilded;
  static Subscription SubscribeOnSafetyBuildingBuilded(std::function<void(int)> listener) {
    return OnSafetyBuildingBuilded.Subscribe(std::move(listener));
  }
  static void UnsubscribeOnSafetyBuildingBuilded(Subscription& subscription) { subscription.Reset(); }
  // Any building finished growing.
  static inline StaticEvent<> OnAnyBuildingBuilded;
  // A visit of any site began or ended: the building guidance hides its arrow while the player
  // pays and re-checks when the visit ends.
  static inline StaticEvent<> OnAnySiteInteractionStarted;
  static inline StaticEvent<> OnAnySiteInteractionEnded;

  // Pending completions: a building saved as built whose completion events have not been raised
  // yet (the game quit while it grew) finishes growing at the next start. "1" under this prefix
  // and the site's id.
  static constexpr const char* kCompletionPendingPrefix = PersistentKeys::BuildingCompletionPendingPrefix;
  static constexpr const char* kNoSaveCallbackError = "No OnNeedSaveBuilding callback!";
  static constexpr const char* kNoObstacleError = "Cant find nav obstacle";

  // Set by the registry; raised whenever the site's state must be saved.
  std::function<void()> OnNeedSaveBuilding;
  // This building finished growing.
  Event<> OnBuildingBuilded;

  Ref<GameObject> rawBuilding;
  Ref<GameObject> doneBuilding;
  Ref<ParticleEffect> doneBuildingParticle;
  // The trigger area the lifeguard pays in; its PlayerInteractionSpace drives the visit.
  Ref<GameObject> interactionSpace;
  Ref<Label> moneyText;
  // The floating counter and icon; the paying coins fly to it.
  Ref<GameObject> parentUI;
  std::string _moneyFormat = "{0} money";
  Ref<TimedBuildingComponent> _timedBuilding;
  Ref<ShapeRenderer> buildingIconRaw;
  // Presentation: a plot-sized shape that fills from the near edge as the site is paid.
  Ref<ShapeRenderer> progressFill;
  BuildingType buildingType = BuildingType::SimpleBuilding;
  Ref<BuildingMoneyProduce> moneyProducer;

  float buildingTimer = 0;
  float delayMoneyJob = 0;
  int moneyPerJob = 0;
  bool canBuildFence = false;
  bool wasFencePopupShown = false;

  const std::string& GetUniqueId() const;
  BuildingState& GetBuildingState() { return *state_; }
  const BuildingState& GetBuildingState() const { return *state_; }
  BuildingMoneyProduce* MoneyProducer() const;
  TimedBuildingComponent* TimedBuilding() const;
  // Whether the growth sequence is running.
  bool IsGrowing() const { return static_cast<bool>(growth_); }
  // This site's price as the catalogue gives it now.
  int CurrentPrice() const;

  // Adopts a saved state and shows the site by it, without animation.
  void Initialize(BuildingState& state);
  // A fresh state (id, price, nothing paid, not built) held by the site itself, shown at once.
  BuildingState CreateBuildingState();
  // Points the site at the registry's copy of its state without showing it again.
  void Adopt(BuildingState& state) { state_ = &state; }

  // From the interaction space: the lifeguard entered, stands still inside (each physics step),
  // left.
  void OnInteractionStart();
  void OnInteracting();
  void OnInteractionEnd();
  // Pays `moneyAmount` into the site (already taken from the wallet).
  void SpendMoneyForBuilding(int moneyAmount);
  // Completes the building: grows, saves, opens the next zone for a fence.
  void BuildBuilding();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ResetBuildingByState(bool useScaleAnim);
  void SetMoneyText();
  void SaveBuilding();
  void DiscoverNewBuilding();
  void ShowLockedFencePopup();
  Sequence Growth();
  void FinishCompletion();
  bool HasTimedBuilding() const { return _timedBuilding.Get() != nullptr; }
  std::string PendingKey() const;

  BuildingState ownState_;
  BuildingState* state_ = &ownState_;
  SequenceHandle growth_;
  Subscriptions spaceEvents_;
  std::string uniqueIdFallback_;
  std::string moneyTextBuffer_;
  Vec2 progressFillSize_{};
  bool progressFillSizeTaken_ = false;
  // The lifeguard's visit is in progress (the guidance was told of its start).
  bool visiting_ = false;
  // Initialize mended a saved state that lost its mark; Start saves it.
  bool mendedAtRestore_ = false;
};

}  // namespace tw
