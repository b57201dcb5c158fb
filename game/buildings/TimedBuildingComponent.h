#pragma once
#include <string>

#include "platform/clock/TimeSpan.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class BuildingController;
class Label;
class NavMeshObstacle;
class ParticleEffect;

// Timed construction of a paid site, counted on the wall clock from the moment the site was
// filled, so it runs on while the game is closed. Sits on a child of the site that starts
// inactive; the site activates it once construction has started.
class TimedBuildingComponent : public Component {
 public:
  // Seconds.
  int _buildingTime = 60;
  Ref<Label> _buildingTimerText;
  std::string _buildingTimerFormat = "m\\:ss";
  Ref<ParticleEffect> _buildingParticle;
  Ref<NavMeshObstacle> _obstacle;

  BuildingController* GetBuildingController() const { return _buildingController.Get(); }
  // Assigned by the site at its creation; may start the construction sequences.
  void SetBuildingController(BuildingController* site);
  // Wall-clock time since the site was filled.
  TimeSpan TimeElapsed() const;
  // Whole seconds left (truncated); negative once overdue.
  int TimeLeft() const;
  bool IsRunning() const { return static_cast<bool>(construction_); }

  void OnEnable() override;

 private:
  void TryStartBuilding();
  Sequence ObstacleGrowth();
  Sequence Construction();

  Ref<BuildingController> _buildingController;
  SequenceHandle construction_;
  SequenceHandle obstacleGrowth_;
  std::string buffer_;
};

}  // namespace tw
