#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace tw {

class DrownedAgent;
class DrownedStackController;
class GameObject;
class MedicineAgent;

// The clinic: queues the drowned swimmers the lifeguard hands over on the beach and keeps one
// medic on duty while the lifeguard carries a drowned swimmer; the medic treats the queue in
// hand-over order and walks back to the clinic when nobody is left. Driven only by the events of
// the carried stack and of the queued swimmers.
class MedicineService : public Component {
 public:
  // A medic at the cursor this close to the lifeguard is put on duty again.
  static constexpr float kNearMedicDistance = 25;
  static constexpr float kSpawnSpread = 2;

  // Designer-set.
  Ref<GameObject> _rootObject;  // the clinic place
  std::vector<ObjectTemplate> _agentsPrefabs;

  int _iterator = 0;
  Ref<GameObject> WaitHelpTransform;  // the carried stack while it holds a drowned swimmer

  GameObject* ClinicPlace() const { return _rootObject.Get(); }
  // The head of the queue while it lies on the beach; null otherwise.
  DrownedAgent* CurrentAwaiter() const;
  bool ExistAwaiters() const { return !_drowneds.empty(); }
  const std::vector<Ref<MedicineAgent>>& Agents() const { return _agents; }
  MedicineAgent* Current() const { return _current.Get(); }
  int QueueLength() const { return static_cast<int>(_drowneds.size()); }
  DrownedAgent* Queued(int index) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct QueuedSwimmer {
    Ref<DrownedAgent> agent;
    Subscription saved;
    Subscription reanimationStarted;
  };

  void SpawnMedicineAgents();
  MedicineAgent* ResolveNextAgent();
  void OnDrownedStackChanged(DrownedStackController* controller);
  void OnDrownedPulled(DrownedAgent* agent);
  // The swimmer leaves the queue: its treatment has started (or it woke without one).
  void OnSaved(DrownedAgent* agent);
  void OffDuty();

  std::vector<Ref<MedicineAgent>> _agents;
  Ref<MedicineAgent> _current;
  std::vector<QueuedSwimmer> _drowneds;
  Subscriptions subscriptions_;
  bool warnedNoMedics_ = false;
};

}  // namespace tw
