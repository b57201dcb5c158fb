/*
 * Empties the carried chain onto the beach with one coroutine. FixedUpdate starts Throwing once
 * the rig is high enough and something is carried; Throwing switches player input off, lays out
 * the landing offsets, then repeatedly turns to the top agent, pops it from DrownedStackController
 * and gives its flight an offset from ChooseOffset. offsets_ is shared by the whole throw and
 * shrinks as drowned swimmers claim spots. Input returns and ThrowingSequenceFinished is raised
 * when the loop ends.
 */
#include "rescue/DrownedPuller.h"

#include <cmath>

#include "economy/GravityMotionSequence.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Animator.h"
#include "platform/random/Random.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"
#include "rescue/SharkStackPulledAgent.h"

namespace tw {
namespace {

constexpr int kFrontSpots = 18;
constexpr int kBackSpots = 15;
constexpr int kTries = 10;
constexpr float kBehindDistance = 1.5f;

Vec3 Heading(float yawDegrees, float distance) {
  return Quat::AngleAxis(yawDegrees, Vec3::Up()) * Vec3::Forward() * distance;
}

float YawOf(const Transform& t) { return t.Rotation().EulerAngles().y; }

}  // namespace

void DrownedPuller::Awake() {
  if (!drownedStackController) drownedStackController = gameObject().GetComponent<DrownedStackController>();
  offsets_.reserve(kFrontSpots + kBackSpots);
}

void DrownedPuller::FixedUpdate() {
  if (IsThrowingNow() || DrownedStackController::Count() <= 0) return;
  if (transform().Position().y <= _startThrowingYPos) return;
  _throwing = StartSequence(Throwing());
}

// Both ends of the fan are included: with yaw 0 and _angle 40 the near ring lies at -40, -24, -8,
// 8, 24 and 40 degrees, and the far ring has 12 spots about 7.3 degrees apart.
void DrownedPuller::BuildOffsets(float yaw) {
  offsets_.clear();
  for (int i = 0; i <= 5; ++i) offsets_.push_back(Heading(yaw - _angle + i * 2 * _angle / 5, _minDistance));
  for (int i = 0; i <= 11; ++i)
    offsets_.push_back(Heading(yaw - _angle + i * 2 * _angle / 11, _minDistance + _distanceStep));
}

Vec3 DrownedPuller::Behind(float yaw) const { return Heading(yaw + 180, kBehindDistance); }

Vec3 DrownedPuller::ChooseOffset(PulledAgent& agent, float yaw, int startCount) {
  // A big chain that has used up the front gets an arc behind: with _angle 40, half is 30, so 15
  // spots span yaw + 150 to yaw + 210, two ring steps beyond _minDistance.
  if (offsets_.empty() && startCount > 10) {
    const float half = _angle - 10;
    for (int j = 0; j < kBackSpots; ++j)
      offsets_.push_back(Heading(yaw + 180 - half + j * 2 * half / 14, _minDistance + 2 * _distanceStep));
  }
  if (offsets_.empty()) return Behind(yaw);
  // A lying swimmer needs a spot of its own; one saved alive or a shark may land where another did.
  auto* swimmer = dynamic_cast<DrownedAgent*>(&agent);
  const bool ownSpot = swimmer && swimmer->Drowned();
  GravityMotionSequence* flight = agent.Flight();
  Random& random = Random::Get();
  for (int i = 0; i < kTries && !offsets_.empty(); ++i) {
    const int index = random.Range(0, static_cast<int>(offsets_.size()));
    // Copied, since the erase below would invalidate a reference. A drowned swimmer uses up the
    // spot even when its flight then rejects it.
    const Vec3 offset = offsets_[index];
    if (ownSpot) offsets_.erase(offsets_.begin() + index);
    if (!flight || flight->IsValidTargetPos(offset)) return offset;
  }
  return Behind(yaw);
}

Sequence DrownedPuller::Throwing() {
  PlayerUserInputController* input = PlayerUserInputController::Instance();
  if (input) input->SetEnabled(false);
  // The last throw or reanimation left the rig turned toward a swimmer: face along the
  // lifeguard again, so the fan opens ahead of it.
  transform().SetLocalRotation(Quat::Identity());
  BuildOffsets(YawOf(transform()));
  const int startCount = DrownedStackController::Count();
  DrownedStackController* stack = drownedStackController.Get();
  while (stack && DrownedStackController::Count() > 0) {
    Transform& self = transform();
    if (PulledAgent* top = stack->Current()) {
      Vec3 look = top->transform().Position();
      look.y = self.Position().y;
      // Straight above or below there is no level direction to look along, so the heading stays as
      // it is.
      if ((look - self.Position()).SqrMagnitude() > 1e-6f) self.LookAt(look);
    }
    if (Animator* a = _animator.Get()) a->SetTrigger("throw");
    co_await Wait(_timeoutSequence);
    PulledAgent* agent = stack->PullDrownedAgent();
    if (!agent) break;
    if (auto* shark = dynamic_cast<SharkStackPulledAgent*>(agent)) shark->DisableSharkVFX();
    ThrowingSequenceStarted.Raise();
    if (GravityMotionSequence* flight = agent->Flight()) {
      flight->SetEnabled(true);
      flight->SetVector(ChooseOffset(*agent, YawOf(transform()), startCount));
    } else {
      // Without a flight it lands where it is.
      if (auto* swimmer = dynamic_cast<DrownedAgent*>(agent)) swimmer->LandingOnBeach();
      if (auto* shark = dynamic_cast<SharkStackPulledAgent*>(agent)) shark->LandingOnBeach();
    }
    co_await Wait(_timeoutSequence);
    stack = drownedStackController.Get();
  }
  input = PlayerUserInputController::Instance();
  // Input comes back before the finish event, because RescuerAgent may answer that event with a
  // queued reanimation, which switches input off again.
  if (input && !input->Enabled()) input->SetEnabled(true);
  _throwing.Clear();
  ThrowingSequenceFinished.Raise();
}

}  // namespace tw
