#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "population/SharkPreyAreas.h"

namespace tw {

class MapManager;
class SharkAttackArea;

// The shark areas still open to attacks (no trap built): the first zone's from the start, the
// second zone's once that zone opens. An area leaves the list when its trap is built, whenever
// that happens. An empty first-zone list is a setup error: one error line, and no attacks until
// the second zone brings areas.
class SharkAreasManager : public SharkPreyAreas {
 public:
  Ref<MapManager> mapManager;  // found in the scene at creation when not set
  std::vector<Ref<SharkAttackArea>> sharkAttackAreas;
  std::vector<Ref<SharkAttackArea>> sharkAttackAreas_0;
  std::vector<Ref<SharkAttackArea>> sharkAttackAreas_1;

  bool FirstOpenArea(Area& out) const override;
  bool RandomArea(Area& out) const override;

  void Awake() override;
  void Update() override;

 private:
  void TakeIn(const std::vector<Ref<SharkAttackArea>>& areas);
  Subscriptions removals_;
};

}  // namespace tw
