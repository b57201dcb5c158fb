#pragma once
#include <string>
#include <vector>

#include "content/BeachLayout.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw::content {

// The object templates of the default beach.
struct BeachTemplates {
  // Holiday-makers; each new one is made from one of these.
  std::vector<ObjectTemplate> tourists;
  ObjectTemplate coin;
  ObjectTemplate spendingCoin;
  ObjectTemplate medic;

  static BeachTemplates Make(const RescueLayout& rescue = {}, const ClinicLayout& clinic = {});
  // The tourist template of that name, or null.
  const ObjectTemplate* Tourist(const std::string& name) const;
};

// The lifeguard: tagged "Player", with its stick, movement, speed, water detection, parameters,
// interaction collider, coin collector, splashes and the rescue rig (rescuer, carried chain,
// thrower and rope) on a child. `slowY` and `swimY` are the two water heights.
struct LifeguardLook {
  float slowYPosition = 0.8f;
  float swimYPosition = -0.5f;
  // The rectangle (x, z) the lifeguard cannot leave.
  Vec2 areaMin{-120, -120};
  Vec2 areaMax{120, 120};
  RescueLayout rescue;
};
ObjectTemplate MakeLifeguardTemplate(const LifeguardLook& look);

}  // namespace tw::content
