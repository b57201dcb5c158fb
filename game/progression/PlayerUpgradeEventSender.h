#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class MapManager;

// Reports each hero level to analytics as "upgrade", with its name, the zone and the minutes played.
class PlayerUpgradeEventSender : public Component {
 public:
  // The name of hero level n at index n - 1.
  std::vector<std::string> _upgradeNames;
  Ref<MapManager> _mapManager;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Send(int level);
  Subscription upgraded_;
};

}  // namespace tw
