/*
 * Carries a touched agent from the water to the carried stack, and drowned swimmers on the beach
 * through reanimation. PullDrowner puts an agent on the _drowned list, a drowned shark victim only
 * after the SharkSave sequence has reached it; FixedUpdate then draws in the front of that list
 * and hands it to the stack controller. Reanimate starts a ReanimationSequence or, while one runs
 * or a throw is under way, queues the swimmer. The queue is drained by the end of each sequence
 * and by the end of a throw. Both sequences switch the player's input off while they move the
 * lifeguard themselves, so each way out of them has to settle who gets it back.
 */
#include "rescue/RescuerAgent.h"

#include <algorithm>
#include <cmath>

#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/ParticleEffect.h"
#include "population/EyelidsSwitcher.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "rescue/SharkStackPulledAgent.h"

namespace tw {
namespace {

// Room set aside up front, not a limit: the lists can still grow past it.
constexpr size_t kReserved = 32;

void SetPlayerInput(bool enabled) {
  if (PlayerUserInputController* input = PlayerUserInputController::Instance()) input->SetEnabled(enabled);
}

// Yaw in 0..360 degrees.
float Yaw(const Quat& q) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 on the next line.
  float y = std::fmod(q.EulerAngles().y, 360.0f);
  return y < 0 ? y + 360.0f : y;
}

// False for a trapped shark, and for a shark's victim that has not drowned; both skip the punch.
bool IsDrownedSharkVictim(const PulledAgent& agent) {
  auto* swimmer = dynamic_cast<const DrownedAgent*>(&agent);
  return swimmer && swimmer->Drowned() && swimmer->DrowingSource() == NPCController::DrowingSource::Shark;
}

}  // namespace

void RescuerAgent::Awake() {
  GameObject& self = gameObject();
  if (!_animator) {
    if (GameObject* lifeguard = Lifeguard()) _animator = lifeguard->GetComponentInChildren<Animator>(true);
  }
  if (!drownedStackController) drownedStackController = self.GetComponent<DrownedStackController>();
  if (!_drownedPuller) _drownedPuller = self.GetComponent<DrownedPuller>();
  _drowned.reserve(kReserved);
  _reanimatedQueue.reserve(kReserved);
  // Swimmers travel under the parent while they are drawn in: a pick-up on the running beach
  // allocates nothing.
  if (GameObject* parent = _parent.Get()) parent->transform().ReserveChildren(kReserved);
  // The lifeguard's speed keeps a reference to the rescue rig among its children.
  if (GameObject* lifeguard = Lifeguard())
    if (SpeedParameter* speed = lifeguard->GetComponent<SpeedParameter>()) speed->_rescuerAgent = this;
}

void RescuerAgent::OnEnable() {
  // A touch reanimation asked for during a throw starts as soon as the throw is over.
  throwFinished_ = DrownedPuller::ThrowingSequenceFinished.Subscribe([this] {
    // The running reanimation takes the next swimmer off the queue itself when it ends.
    if (IsReanimatedProcess()) return;
    if (DrownedAgent* next = NextQueued()) StartReanimationOf(*next);
  });
}

void RescuerAgent::OnDisable() { throwFinished_.Reset(); }

// The rig may sit on the lifeguard or on its turning model: the lifeguard is the root.
GameObject* RescuerAgent::Lifeguard() const { return &transform().Root().gameObject(); }

bool RescuerAgent::EnoughCurrentCapacity() const {
  // Agents still on their way count too: with capacity 3, one carried and one drawn in give 2 < 3,
  // room for one more. PullDrowner does not check this, so its caller must.
  return DrownedStackController::Count() + DrownedCount() < PlayerParametersContainer::CurrentCapacity();
}

void RescuerAgent::TakeIntoChain(PulledAgent& agent) {
  if (auto* swimmer = dynamic_cast<DrownedAgent*>(&agent)) swimmer->SupportInWater();
  _drowned.push_back(&agent);
  if (GameObject* parent = _parent.Get()) agent.transform().SetParent(&parent->transform());
  agent.SetStacked(true);
}

void RescuerAgent::PullDrowner(PulledAgent* agent) {
  if (!agent) return;
  if (dynamic_cast<SharkStackPulledAgent*>(agent)) {
    _drowned.push_back(agent);
    if (GameObject* parent = _parent.Get()) agent->transform().SetParent(&parent->transform());
    agent->SetStacked(true);
    return;
  }
  if (IsDrownedSharkVictim(*agent)) {
    // It takes a place on the chain now: a swimmer touched on the way must not take it too.
    sharkVictim_ = static_cast<DrownedAgent*>(agent);
    // The victim is set first because DrownedCount adds its place only while the sequence runs and
    // sharkVictim_ is set.
    sharkSave_ = StartSequence(SharkSave(sharkVictim_));
    return;
  }
  TakeIntoChain(*agent);
}

void RescuerAgent::FixedUpdate() {
  // Drop agents destroyed on the way.
  std::erase_if(_drowned, [](const Ref<PulledAgent>& a) { return !a; });
  if (_drowned.empty()) return;
  // Only the front agent moves; those behind it wait their turn, so agents join the stack in the
  // order they were taken.
  PulledAgent& agent = *_drowned.front();
  GameObject* place = _drownedPlace.Get();
  Vec3 target = place ? place->transform().Position() : transform().Position();
  if (IsDrownedSharkVictim(agent)) target.y = 4;
  Transform& t = agent.transform();
  const Vec3 p = t.Position();
  if ((target - p).SqrMagnitude() > 1) {
    // Covers a share of the remaining distance each step, 10% at a step of 0.02 s. The cap of 1
    // keeps a long step from overshooting.
    t.SetPosition(p + (target - p) * std::min(1.0f, 5.0f * Time::Get().FixedDeltaTime()));
    return;
  }
  t.SetParent(nullptr);
  // The reference is to the agent itself, not to the list's element, so it is still usable after
  // the erase.
  _drowned.erase(_drowned.begin());
  if (DrownedStackController* stack = drownedStackController.Get()) stack->AddDrownedAgent(&agent);
}

Sequence RescuerAgent::SharkSave(Ref<DrownedAgent> agent) {
  SetPlayerInput(false);
  GameObject* lifeguard = Lifeguard();
  if (!agent || !lifeguard) {
    sharkVictim_ = nullptr;
    SetPlayerInput(true);
    co_return;
  }
  // The shark holds its victim as a child; without one the victim itself is the mark.
  Transform* holder = agent->transform().Parent();
  Vec3 target = holder ? holder->Position() : agent->transform().Position();
  target.y = lifeguard->transform().Position().y;
  transform().LookAt(target);
  // The limit is a squared distance: the lifeguard stops about 2.2 units from the mark, which was
  // fixed when the sequence began.
  while ((target - lifeguard->transform().Position()).SqrMagnitude() > 5) {
    Transform& lt = lifeguard->transform();
    const Vec3 p = lt.Position();
    lt.SetPosition(p + (target - p) * std::min(1.0f, 3.0f * Time::Get().DeltaTime()));
    co_await NextFrame();
  }
  if (Animator* a = _animator.Get()) a->SetTrigger("punch");
  co_await Wait(0.3f);
  // Cleared before the victim joins _drowned; otherwise DrownedCount would count it twice during
  // the last 0.1 s of this sequence.
  sharkVictim_ = nullptr;
  if (agent) TakeIntoChain(*agent);
  co_await Wait(0.1f);
  SetPlayerInput(true);
}

DrownedAgent* RescuerAgent::NextQueued() {
  while (!_reanimatedQueue.empty()) {
    DrownedAgent* next = _reanimatedQueue.front().Get();
    _reanimatedQueue.erase(_reanimatedQueue.begin());
    // A medic may have started on it meanwhile: two reanimations would wake and pay it twice.
    if (next && next->OnBeach()) return next;
  }
  return nullptr;
}

void RescuerAgent::Reanimate(DrownedAgent* agent) {
  if (!agent) return;
  DrownedPuller* puller = _drownedPuller.Get();
  const bool throwing = puller && puller->IsThrowingNow();
  if (!IsReanimatedProcess() && !throwing) {
    StartReanimationOf(*agent);
    return;
  }
  // A swimmer touched again while it waits keeps its single place in the queue.
  for (auto& queued : _reanimatedQueue)
    if (queued == agent) return;
  _reanimatedQueue.push_back(agent);
}

void RescuerAgent::StartReanimationOf(DrownedAgent& agent) {
  _reanimationRoutine = StartSequence(ReanimationSequence(&agent));
}

Sequence RescuerAgent::ReanimationSequence(Ref<DrownedAgent> agent) {
  if (!agent) {
    _reanimationRoutine.Clear();
    co_return;
  }
  // Raised for each swimmer, while the ended event comes once, when the queue has run out: three
  // in a row give three starts and one end.
  ReanimationProccessStarted.Raise();
  SetPlayerInput(false);
  GameObject* lifeguard = Lifeguard();
  Transform& self = transform();
  Vec3 target = agent->transform().Position();
  target.y = self.Position().y;
  const Quat facing = Quat::LookRotation(Vec3(target.x - self.Position().x, 0, target.z - self.Position().z));
  agent->StartReanimation();
  agent->Reanimation();
  co_await Wait(0.1f);

  if (Animator* a = _animator.Get()) a->SetTrigger("reanimation");
  // A lifeguard that can't get close enough or turn fully within 1.5 s goes on from where it
  // stands, so the input can't stay off for good here.
  const double deadline = Time::Get().TimeSinceStart() + 1.5;
  auto yawDiff = [&] { return std::fabs(Yaw(self.Rotation()) - Yaw(facing)); };
  while (lifeguard && ((target - lifeguard->transform().Position()).SqrMagnitude() > 1 || yawDiff() > 1) &&
         Time::Get().TimeSinceStart() < deadline) {
    Transform& lt = lifeguard->transform();
    const float dt = Time::Get().DeltaTime();
    target.y = lt.Position().y;
    const Vec3 p = lt.Position();
    // Moving and turning stop separately, each once within its own limit of 1 unit or 1 degree.
    if ((target - p).SqrMagnitude() > 1) lt.SetPosition(p + (target - p) * std::min(1.0f, 4.0f * dt));
    if (yawDiff() > 1) self.SetRotation(Quat::Slerp(self.Rotation(), facing, std::min(1.0f, 10.0f * dt)));
    co_await NextFrame();
  }
  co_await Wait(0.1f);

  EyelidsSwitcher* eyelids = agent ? agent->gameObject().GetComponentInChildren<EyelidsSwitcher>(true) : nullptr;
  if (eyelids)
    if (auto* sparkle = eyelids->gameObject().GetComponentInChildren<ParticleEffect>(true))
      sparkle->gameObject().SetActive(true);
  co_await Wait(0.4f);
  // The eyelids were found among the agent's children, so the agent is checked again after the
  // wait before the pointer is used.
  if (eyelids && agent) eyelids->SetEnabled(true);
  co_await Wait(0.1f);

  if (DrownedAgent* next = NextQueued()) {
    // The next one starts while this one wakes; the controls stay with the rescue.
    StartReanimationOf(*next);
  } else {
    // Cleared before the event, so a listener that asks finds no reanimation running, although
    // this swimmer wakes only 0.1 s later.
    _reanimationRoutine.Clear();
    SetPlayerInput(true);
    ReanimationProccessEnded.Raise();
  }
  co_await Wait(0.1f);
  if (agent) agent->WakeUp();
}

}  // namespace tw
