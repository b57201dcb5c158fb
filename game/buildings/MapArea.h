#pragma once
#include "buildings/Location.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// One rectangle of the beach grid. Its object's position is the centre; its scale is the
// rectangle's half-size on x and z.
class MapArea : public Component {
 public:
  Location location = Location::Water;
  bool isAccessable = true;
  int areaGroupIndex = 0;  // the zone it belongs to
  // How the layout tools draw the area by kind.
  Color groundColor{0, 1, 0, 1};
  Color groundWaterColor{0, 1, 1, 1};
  Color waterColor{0, 0, 1, 1};

  Location GetLocation() const { return location; }
  bool IsAccessable() const { return isAccessable; }
  int AreaGroupIndex() const { return areaGroupIndex; }

  // Raised by Open and Close when they change the area's state (its new IsAccessable), for what
  // shows the state; the manager's lists follow at its next rebuild.
  Event<bool> OnAccessChanged;
  void Open() { SetAccessable(true); }
  void Close() { SetAccessable(false); }

  void SetAccessable(bool open) {
    if (open == isAccessable) return;
    isAccessable = open;
    OnAccessChanged.Raise(open);
  }

  // x and z uniform within +-scale of the centre, y the centre's height.
  Vec3 GetRandomPositionInsideArea() const;
};

}  // namespace tw
