#include "app/AutopilotNovice.h"

#include <cmath>
#include <numbers>

#include "core/CameraUtilities.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Camera.h"
#include "tutorial/TutorialRouteController.h"

namespace tw::app {

namespace {
// The wander's offset is held for a stretch of this many seconds, give or take, before the next.
constexpr float kStretchMin = 0.8f, kStretchMax = 2.0f;
// Mixed into the run's seed, so the wander has its own numbers and leaves the game's untouched.
constexpr uint64_t kWanderSalt = 0x6e6f76696365ull;
}  // namespace

bool AutopilotNovice::Knows(const GameObject& thing) {
  if (!thing.ActiveInHierarchy()) return false;
  if (const Camera* camera = Camera::Main(); camera && !CameraUtilities::IsTransformOffscreen(*camera, thing.transform()))
    return true;
  // The tutorial's white route line leads to its target from the lifeguard, on screen.
  if (const TutorialRouteController* route = TutorialRouteController::Instance();
      route && route->Target() == &thing.transform())
    return true;
  const DirectionIndicatorManager* indicators = DirectionIndicatorManager::Instance();
  if (!indicators) return false;
  for (const auto& ref : indicators->indicatorsList) {
    const UIDirectionIndicatorControllerBase* indicator = ref.Get();
    if (indicator && indicator->GetTarget() == &thing && indicator->gameObject().ActiveInHierarchy()) return true;
  }
  return false;
}

AutopilotNovice::Intent AutopilotNovice::React(const Intent& intent, double now) {
  if (!seeded_) {
    random_.Seed(Random::Get().SeedValue() ^ kWanderSalt);
    seeded_ = true;
    stretchStart_ = now;
  }
  if (count_ == kLine) {
    head_ = (head_ + 1) % kLine;
    --count_;
  }
  line_[(head_ + count_) % kLine] = {now, intent};
  ++count_;
  // A hair of slack, so a frame that lands on the reaction time by the clock is not a frame late.
  while (count_ > 0 && line_[head_].at <= now - kReaction + 1e-6) {
    acting_ = line_[head_].intent;
    head_ = (head_ + 1) % kLine;
    --count_;
  }
  MoveWander(now);
  return acting_;
}

void AutopilotNovice::MoveWander(double now) {
  double t = (now - stretchStart_) / stretchLength_;
  if (t >= 1) {
    wanderFrom_ = wanderTo_;
    wanderTo_ = random_.Range(-kWanderDegrees, kWanderDegrees);
    stretchStart_ = now;
    stretchLength_ = random_.Range(kStretchMin, kStretchMax);
    t = 0;
  }
  // Eased, so the heading swings rather than jumps; never beyond either end.
  const float s = static_cast<float>(t * t * (3 - 2 * t));
  wanderNow_ = wanderFrom_ + (wanderTo_ - wanderFrom_) * s;
}

Vec2 AutopilotNovice::Wander(Vec2 dir) const {
  const float a = wanderNow_ * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
}

bool AutopilotNovice::MayShop(double now) {
  if (tutorialOverAt_ < 0) tutorialOverAt_ = now;
  return now - tutorialOverAt_ >= kHandsOffSeconds;
}

}  // namespace tw::app
