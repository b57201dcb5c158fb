#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tw {

// Where the population may place a swimmer for a shark: the sharks' area manager answers. The
// population only needs the first active area whose trap is not built.
class SharkPreyAreas : public Component {
 public:
  struct Area {
    Vec3 center;
    float radius;
  };
  // False when no area qualifies.
  virtual bool FirstOpenArea(Area& out) const = 0;
  // Any shark area, built trap or not, open zone or not (a development command's pick).
  virtual bool RandomArea(Area& out) const = 0;
};

}  // namespace tw
