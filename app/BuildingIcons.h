#pragma once
#include <string_view>

#include "platform/math/Mathf.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw::app {

class SceneRenderer;

// The buildings' icons, drawn from a few shapes: a disc in the kind's colour with a white mark.
// Knows the sprite names "building_raw_<kind>" and "building_<kind>" (the kind's name in lower
// case: the site's icon and the popup's picture), "padlock" and "upgrade"; false for any other.
bool DrawBuildingIcon(SceneRenderer& renderer, std::string_view name, Vec2 center, Vec2 size, Color color);

}  // namespace tw::app
