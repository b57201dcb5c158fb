/*
 * Runs two sequences for a site under construction: a short one that grows the navigation
 * obstacle, and a long one that updates the countdown and finally tells the site to finish. Both
 * start in TryStartBuilding, once this component is active and its site is known and filled.
 * Elapsed time is recomputed from the site's stored start tick, so no running counter has to be
 * saved.
 */
#include "buildings/TimedBuildingComponent.h"

#include <algorithm>

#include "buildings/BuildingController.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/ui/Label.h"

namespace tw {

namespace {
constexpr float kObstacleGrowthSeconds = 0.4f;
}

void TimedBuildingComponent::SetBuildingController(BuildingController* site) {
  _buildingController = site;
  TryStartBuilding();
}

void TimedBuildingComponent::OnEnable() { TryStartBuilding(); }

TimeSpan TimedBuildingComponent::TimeElapsed() const {
  const BuildingController* site = _buildingController.Get();
  // Without a site the elapsed time is zero, so TimeLeft gives the full building time.
  if (!site) return TimeSpan();
  return TimeSpan(Clock::Get().UtcNow().Ticks() - site->GetBuildingState().buildingStartedTime);
}

int TimedBuildingComponent::TimeLeft() const {
  // Elapsed time is cut to whole seconds first: 12.9 s of 60 leaves 48.
  return _buildingTime - static_cast<int>(TimeElapsed().Ticks() / TimeSpan::kTicksPerSecond);
}

void TimedBuildingComponent::TryStartBuilding() {
  // Enabling and assigning the site can come in either order. Both call this, and the call that
  // finds everything in place starts the work.
  if (!Awoken() || !IsActiveAndEnabled()) return;
  const BuildingController* site = _buildingController.Get();
  if (!site || !site->GetBuildingState().IsBuildingStarted() || site->GetBuildingState().isBuilded) return;
  if (construction_) return;  // already counting
  obstacleGrowth_ = StartSequence(ObstacleGrowth());
  construction_ = StartSequence(Construction());
}

Sequence TimedBuildingComponent::ObstacleGrowth() {
  float t = 0;
  while (true) {
    // Capped so that the last step has k exactly 1. The exit test follows the drawing, so the full
    // size is applied before the loop ends.
    t = std::min(t + Time::Get().DeltaTime(), kObstacleGrowthSeconds);
    if (NavMeshObstacle* obstacle = _obstacle.Get()) {
      const float k = t / kObstacleGrowthSeconds;
      obstacle->transform().SetLocalScale({k, k, k});
      obstacle->SetCarving(false);
      obstacle->SetCarving(true);
    }
    co_await NextFrame();
    if (t >= kObstacleGrowthSeconds) break;
  }
}

Sequence TimedBuildingComponent::Construction() {
  if (ParticleEffect* particle = _buildingParticle.Get()) particle->Play();
  // An overdue site therefore finishes a frame later, not inside the call that started the
  // sequence.
  co_await NextFrame();
  const int64_t total = static_cast<int64_t>(_buildingTime) * TimeSpan::kTicksPerSecond;
  TimeSpan elapsed = TimeElapsed();
  while (elapsed.Ticks() / TimeSpan::kTicksPerSecond < _buildingTime) {
    const TimeSpan left(total - elapsed.Ticks());
    // One second is added for display: with 0.4 s left the label formats 1.4 s, so it doesn't show
    // zero while work goes on.
    if (Label* text = _buildingTimerText.Get()) {
      buffer_.clear();
      (left + TimeSpan::FromSeconds(1)).Format(_buildingTimerFormat, buffer_);
      text->SetText(buffer_);
    }
    co_await Wait(static_cast<float>(left.Seconds()) / 60.0f);
    elapsed = TimeElapsed();
  }
  if (ParticleEffect* particle = _buildingParticle.Get()) {
    // Detached from the site, so the particles can fade out whatever becomes of this object.
    particle->destroyWhenStopped = true;
    particle->transform().SetParent(nullptr);
    particle->Stop();
  }
  // Cleared first, so IsRunning is already false when the site completes.
  construction_ = {};
  if (BuildingController* site = _buildingController.Get()) site->BuildBuilding();
}

}  // namespace tw
