#pragma once
#include "content/BeachLayout.h"

namespace tw {
class Scene;
}

namespace tw::content {

// Puts the layout's scenery on the sand, each prop at the ground's height.
void BuildBeachProps(Scene& scene, const BeachLayout& layout);

}  // namespace tw::content
