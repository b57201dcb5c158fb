#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
class MapArea;
}  // namespace tw

namespace tw {

// Shows which zones are closed: each closed zone's look (its padlocks and prices) is shown, and
// each stretch of rope along a zone's border is shown while its zone is closed and the ground on
// the other side is open. A zone counts as closed while any of its areas is. After a change
// `onChanged` runs, so the ground picture can be greyed again to match.
//
// It hears its areas' OnAccessChanged from its first frame on and redraws once, after the frame's
// updates, however many areas changed in it (a zone opens all its areas at once).
class ZoneLockLook : public Component {
 public:
  struct Zone {
    int index = 0;
    std::vector<Ref<MapArea>> areas;
    Ref<GameObject> look;
  };
  struct Border {
    int zone = 0;
    // The zone on the other side of the rope, or -1 for ground in no zone.
    int neighbourZone = -1;
    Ref<GameObject> rope;
  };
  std::vector<Zone> zones;
  std::vector<Border> borders;
  std::function<void()> onChanged;

  bool IsZoneClosed(int index) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow();
  void Apply();

  Subscriptions accessChanged_;
  bool dirty_ = false;
};

}  // namespace tw
