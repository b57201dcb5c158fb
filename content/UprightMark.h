#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tw::content {

// A mark that keeps its place beside its parent and its way up on the screen whatever turn the
// parent takes: the help icon over a swimmer a shark is circling would otherwise spin into an "x".
class UprightMark : public Component {
 public:
  Vec3 worldOffset{};

  void LateUpdate() override;
};

}  // namespace tw::content
