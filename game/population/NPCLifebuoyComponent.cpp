/*
 * Takes a lifebuoy through a rescue. The Drowning state arms it, StartLifebuoyOperation launches
 * the flight, and the flight, the ground watch and the fade follow as sequences, each started by
 * the one before. canAcceptLifebouy is the gate: set when drowning is announced, cleared by a
 * throw or by the lifeguard's pickup. The sequences read their references again after each wait,
 * because the objects may be destroyed in between.
 */
#include "population/NPCLifebuoyComponent.h"

#include <cmath>

#include "core/StaticScriptableGetter.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/MaterialColor.h"
#include "population/DrownedAgentEvents.h"
#include "population/NPCController.h"

namespace tw {

Vec3 NPCLifebuoyComponent::lifebuoyEndPosition() const {
  GameObject* model = lifebuoyVisible.Get();
  return model ? model->transform().Position() : transform().Position();
}

void NPCLifebuoyComponent::Awake() {
  npcController = gameObject().GetComponent<NPCController>();
  drownedAgent = DrownedAgentEvents::FindOn(gameObject());
  // Taken before a flight moves the model, since the flight ends by putting it back here.
  if (GameObject* model = lifebuoyVisible.Get()) lifebouyLocalPosition = model->transform().LocalPosition();
}

void NPCLifebuoyComponent::OnEnable() {
  Show(lifebuoyVisible.Get(), false);
  if (NPCController* npc = npcController.Get())
    stateChanged_ = npc->OnThisNPCStateChanged.Subscribe([this](NPCState state) { StateChanged(state); });
  if (DrownedAgentEvents* agent = DrownedAgentEvents::Of(drownedAgent.Get()))
    pickedUp_ = agent->DrownerPickedUpEvent().Subscribe([this] { DrownerPickedUp(); });
}

void NPCLifebuoyComponent::OnDisable() {
  stateChanged_.Reset();
  pickedUp_.Reset();
}

void NPCLifebuoyComponent::Show(GameObject* object, bool show) {
  if (object) object->SetActive(show);
}

void NPCLifebuoyComponent::StateChanged(NPCState state) {
  if (state == NPCState::Drowning) {
    // A new drowning shows the target for the booster and hides a model that may still show from
    // an earlier rescue.
    Show(lifebuoyCollider.Get(), true);
    Show(lifebuoyVisible.Get(), false);
    canAcceptLifebouy = true;
  } else {
    Show(lifebuoyCollider.Get(), false);
  }
}

void NPCLifebuoyComponent::DrownerPickedUp() {
  Show(lifebuoyCollider.Get(), false);
  Show(lifebuoyVisible.Get(), false);
  canAcceptLifebouy = false;
}

void NPCLifebuoyComponent::StartLifebuoyOperation(const BezierCurve& bezier) {
  NPCController* npc = npcController.Get();
  if (!canAcceptLifebouy || !npc || !npc->IsActiveAndEnabled()) return;
  StopSequence(lifebuoyCor);
  // A fade left over from an earlier save would hide the model in the middle of the new flight.
  StopFade();
  Show(lifebuoyCollider.Get(), false);
  lifebuoyCor = StartSequence(LifebuoyOperation(bezier));
}

// Takes the curve by value: the sequence outlives the call that started it, and a reference could
// dangle after the first wait.
Sequence NPCLifebuoyComponent::LifebuoyOperation(BezierCurve bezier) {
  GameObject* model = lifebuoyVisible.Get();
  Show(model, true);
  canAcceptLifebouy = false;
  float t = 0;
  const std::shared_ptr<const SettingsScriptable> settings = StaticScriptableGetter::Settings();
  // Without settings the flight takes no time: the loop is skipped and the swimmer is saved at
  // once.
  const float flyingTime = settings ? settings->LifebuoyFlyingTime() : 0.0f;
  const Quat rotation = model ? model->transform().Rotation() : Quat::Identity();
  while (t < flyingTime) {
    const float dt = Time::Get().DeltaTime();
    if ((model = lifebuoyVisible.Get())) {
      Transform& m = model->transform();
      // Each frame starts again from the rotation at launch, so the wobble does not pile up. Its
      // angle runs through 10 radians per flight, about 1.6 swings whatever the flying time;
      // halfway, the first turn is 40 * sin(5), about -38.
      m.SetRotation(rotation);
      // A wobble about the model's own left and forward axes and a spin about its up axis.
      m.Rotate(Vec3::Left(), 40.0f * std::sin(10.0f * t / flyingTime));
      m.Rotate(Vec3::Forward(), 40.0f * std::cos(10.0f * t / flyingTime));
      m.Rotate(Vec3::Up(), 360.0f * dt);
      m.SetPosition(bezier.EvaluatePosition(t / flyingTime));
    }
    t += dt;
    NPCController* npc = npcController.Get();
    if (npc && npc->IsActiveAndEnabled()) {
      co_await NextFrame();
      continue;
    }
    // The lifeguard took the swimmer while the lifebuoy was in the air.
    if ((model = lifebuoyVisible.Get())) model->transform().SetPositionAndRotation(bezier.point_3(), rotation);
    Show(lifebuoyCollider.Get(), false);
    Show(model, false);
    LogError("LifebuoyOperation coroutine interraption happened");
    // Leaving here skips StopDrowning, the reward and the ground watch.
    co_return;
  }
  if ((model = lifebuoyVisible.Get())) {
    model->transform().SetLocalPosition(lifebouyLocalPosition);
    model->transform().SetRotation(rotation);  // it now rides with the swimmer
  }
  NPCController* npc = npcController.Get();
  if (!npc) co_return;
  // Must come before the trip below: while a drowning flag is set, the derived state stays
  // Drowning or Drowned even with a path to walk.
  npc->StopDrowning();
  if (MoneySceneSystem* money = MoneySceneSystem::Instance()) {
    money->SpawnMoney(kReward, npc->transform().Position(), kRewardReason, false, false, true);
  } else {
    LogWarning("NPCLifebuoyComponent: no coin service; the lifebuoy reward of {} is not paid", kReward);
  }
  co_await Wait(1.0f);
  if (!(npc = npcController.Get())) co_return;
  // Also switches the navigation agent back on, which has been off since the drowning began.
  npc->GoToRandomGroundArea();
  StopSequence(groundWatchCor_);
  groundWatchCor_ = StartSequence(GroundWatch());
}

Sequence NPCLifebuoyComponent::GroundWatch() {
  for (;;) {
    NPCController* npc = npcController.Get();
    if (!npc) co_return;
    if (npc->onGround) break;
    // Polled every 0.25 s, so the 3 s stand starts up to about a quarter second after the swimmer
    // steps ashore.
    co_await Wait(kGroundCheckInterval);
  }
  co_await Wait(kStandBeforeFade);
  StopSequence(fadeCor_);
  fadeCor_ = StartSequence(Fade());
}

Sequence NPCLifebuoyComponent::Fade() {
  MaterialColor* renderer = meshRenderer.Get();
  if (!renderer) {
    Show(lifebuoyVisible.Get(), false);
    co_return;
  }
  // A renderer's material is its own copy here, so fading it touches no other lifebuoy.
  fadeColor_ = renderer->GetColor(kColorProperty);
  float elapsed = 0;
  // With a duration of 1, the alpha is 0.75 after 0.25 s. A duration of 0 skips the loop and hides
  // the model at once.
  while (elapsed < fadeDuration) {
    elapsed += Time::Get().DeltaTime();
    if ((renderer = meshRenderer.Get()))
      renderer->SetColor(kColorProperty, fadeColor_.WithAlpha(1 - elapsed / fadeDuration));
    co_await NextFrame();
  }
  Show(lifebuoyVisible.Get(), false);
  // Opaque again once hidden, so the next throw starts with a visible lifebuoy.
  if ((renderer = meshRenderer.Get())) renderer->SetColor(kColorProperty, fadeColor_.WithAlpha(1));
}

void NPCLifebuoyComponent::StopFade() {
  StopSequence(groundWatchCor_);
  // The colour is put back only when a fade was running, because fadeColor_ is not taken from the
  // renderer until a fade starts.
  if (fadeCor_.Running()) {
    StopSequence(fadeCor_);
    if (MaterialColor* renderer = meshRenderer.Get()) renderer->SetColor(kColorProperty, fadeColor_.WithAlpha(1));
  }
}

}  // namespace tw
