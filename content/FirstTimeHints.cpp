/*
 * Decides when each first-time hint appears and remembers in PlayerPrefs that it was seen. Safety
 * and capacity react to events subscribed in Start, drag is watched in Update, and build and
 * revive are polled there at intervals. They share Show and Hide: `done` keeps a hint from coming
 * back, `left` counts down its time on screen, and off_ holds everything back while hints are
 * switched off.
 */
#include "content/FirstTimeHints.h"

#include <cmath>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/SafetyManager.h"
#include "content/FollowOnScreen.h"
#include "content/SitePriceTint.h"
#include "core/PersistentKeys.h"
#include "interface/HintsButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"

namespace tw::content {

namespace {
constexpr float kPollSeconds = 0.25f;
constexpr float kDragPixels = 24;  // a press that moves this far is a drag
constexpr float kMovedUnits = 1.5f;
}  // namespace

// Revive is served by the default, so a kind added without its own case would share its key and
// count as seen along with it.
const char* FirstTimeHints::Key(Kind kind) {
  switch (kind) {
    case Drag: return PersistentKeys::HintDragShown;
    case Build: return PersistentKeys::HintBuildShown;
    case Safety: return PersistentKeys::HintSafetyShown;
    case Capacity: return PersistentKeys::HintCapacityShown;
    default: return PersistentKeys::HintReviveShown;
  }
}

void FirstTimeHints::Start() {
  for (int k = 0; k < kKinds; ++k) {
    hints[k].done = PlayerPrefs::GetInt(Key(static_cast<Kind>(k))) == 1;
    if (GameObject* panel = hints[k].panel.Get()) panel->SetActive(false);
  }
  if (GameObject* l = lifeguard.Get()) startPosition_ = l->transform().Position();
  ApplySwitch();
  subscriptions_ += HintsButton::HintsStateUpdated.Subscribe([this] { ApplySwitch(); });
  // The score as the game starts; the bar is named at its first change from there.
  safetyAtStart_ = PlayerPrefs::GetInt(PersistentKeys::SafetyScore);
  if (SafetyManager* safety = SafetyManager::Instance())
    subscriptions_ += safety->OnSafetyScoreUpdate.Subscribe([this](int, int score) {
      // Compared with the starting score, so an announcement that repeats it does not use up the
      // hint.
      if (!off_ && !hints[Safety].done && score != safetyAtStart_) Show(Safety);
    });
  subscriptions_ += DrownedStackController::OnDrownedCountChanged.Subscribe([this](int count) {
    if (!off_ && count > 0 && !hints[Capacity].done) Show(Capacity);
  });
  // Swimmers reach the sand only through the throw, so watching those spares a search of the scene.
  subscriptions_ += DrownedStackController::DrownedAgentPulled.Subscribe([this](DrownedAgent* agent) {
    if (hints[Revive].done) return;
    // A ring of eight: the ninth swimmer overwrites the first. Recording goes on while hints are
    // off, so one still lying ashore can be found after they are switched on.
    thrown_[nextThrown_] = agent;
    nextThrown_ = (nextThrown_ + 1) % thrown_.size();
  });
}

// Some of these events are static and outlive the component, while the handlers capture `this`.
void FirstTimeHints::OnDestroy() { subscriptions_.Clear(); }

void FirstTimeHints::Show(Kind kind, GameObject* follow) {
  Hint& h = hints[kind];
  h.done = true;
  h.left = showSeconds;
  PlayerPrefs::SetInt(Key(kind), 1);  // once seen, never again
  if (GameObject* panel = h.panel.Get()) {
    if (follow)
      if (auto* f = panel->GetComponent<FollowOnScreen>()) f->target = follow;
    panel->SetActive(true);
  }
}

// Leaves `done` alone, so a drag hint hidden by the switch returns once hints are on again.
void FirstTimeHints::Hide(Kind kind) {
  hints[kind].left = 0;
  if (GameObject* panel = hints[kind].panel.Get()) panel->SetActive(false);
}

bool FirstTimeHints::StandsInPayableSite() const {
  const GameObject* l = lifeguard.Get();
  const auto* registry = BuildingGlobalController::Instance();
  if (!l || !registry) return false;
  const Vec3 at = l->transform().Position();
  for (const Transform* child : registry->transform().Children()) {
    const auto* site = child->gameObject().GetComponent<BuildingController>();
    if (!site || !child->gameObject().ActiveInHierarchy() || !SitePriceTint::CanPay(*site)) continue;
    const GameObject* space = site->interactionSpace.Get();
    const auto* box = space ? space->GetComponent<BoxCollider>() : nullptr;
    if (!box || !space->ActiveInHierarchy()) continue;
    // Tested on the ground plane only, edges included: a box 4 wide centred at x 10 holds x from 8
    // to 12.
    const Vec3 c = space->transform().Position();
    const Vec3 half = box->size * 0.5f;
    if (std::fabs(at.x - c.x) <= half.x && std::fabs(at.z - c.z) <= half.z) return true;
  }
  return false;
}

DrownedAgent* FirstTimeHints::DrownedAshore() {
  for (const Ref<DrownedAgent>& ref : thrown_)
    if (DrownedAgent* a = ref.Get(); a && a->OnBeach() && a->Drowned() && a->gameObject().ActiveInHierarchy())
      return a;
  return nullptr;
}

void FirstTimeHints::ApplySwitch() {
  off_ = !HintsButton::AreHintsOn();
  if (off_)
    for (int k = 0; k < kKinds; ++k) Hide(static_cast<Kind>(k));
}

void FirstTimeHints::Update() {
  if (off_) return;
  const float dt = Time::Get().DeltaTime();
  for (int k = 0; k < kKinds; ++k) {
    if (k == Drag || hints[k].left <= 0) continue;
    hints[k].left -= dt;
    if (hints[k].left <= 0) Hide(static_cast<Kind>(k));
  }

  // The drag hand stays until the player has steered once (a drag, or the keys).
  if (!hints[Drag].done) {
    const Input& input = Input::Get();
    if (input.PointerPressedThisFrame()) pressedAt_ = input.PointerPosition();
    const bool dragged = input.PointerPressed() && (input.PointerPosition() - pressedAt_).Magnitude() > kDragPixels;
    const GameObject* l = lifeguard.Get();
    Vec3 moved = l ? l->transform().Position() - startPosition_ : Vec3{};
    // Height is dropped so that only travel along the ground counts as steering.
    moved.y = 0;
    if (dragged || moved.Magnitude() > kMovedUnits) {
      // Show stores the hint as seen and Hide takes the panel down in the same frame.
      Show(Drag);
      Hide(Drag);
    } else if (GameObject* panel = hints[Drag].panel.Get()) {
      // Activated directly, because Show would mark the hint as seen before the player has
      // steered.
      if (!panel->ActiveSelf()) panel->SetActive(true);
      handPhase_ = std::fmod(handPhase_ + dt / 1.6f, 1.0f);
      if (RectTransform* h = hand.Get()) {
        // Pressed on the left, dragged right, lifted and brought back.
        const float t = handPhase_ < 0.7f ? handPhase_ / 0.7f : 1 - (handPhase_ - 0.7f) / 0.3f;
        // Smoothstep between -70 and 70: phase 0.35 gives t 0.5 and x 0 on the way right, phase
        // 0.85 the same x on the way back, raised by 14.
        h->anchoredPosition = {-70 + 140 * (t * t * (3 - 2 * t)), handPhase_ < 0.7f ? 0.0f : 14.0f};
      }
    }
  }

  pollIn_ -= dt;
  // pollIn_ starts at 0, so the first update with hints on polls at once.
  if (pollIn_ > 0) return;
  pollIn_ = kPollSeconds;
  if (!hints[Build].done && StandsInPayableSite()) Show(Build, lifeguard.Get());
  if (!hints[Revive].done)
    if (DrownedAgent* ashore = DrownedAshore()) Show(Revive, &ashore->gameObject());
}

}  // namespace tw::content
