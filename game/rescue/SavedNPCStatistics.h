#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class DrownedAgent;

// Counts every swimmer saved, by how it was in trouble, and reports the save.
class SavedNPCStatistics : public Component {
 public:
  Ref<DrownedAgent> agent;  // on the same object, found at creation

  // The metric a save counts under.
  static const char* MetricFor(bool isDrowned, bool sharkSource);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Saved(bool isDrowned);
  Subscription saved_;
};

}  // namespace tw
