#pragma once
#include <initializer_list>

#include "platform/core/ObjectTemplate.h"

namespace tw {
class GameObject;
class Scene;
}

namespace tw::content {

// The direction indicators' canvas under the rest of the interface, their manager, and its
// templates: a round dark badge with a swimmer on a fill that runs with the danger (red while
// drowning or held by a shark, grey once drowned), an arrow under it that points at the target
// from the screen's edge; the building indicators show a coin.
void BuildIndicators(Scene& scene);

// Once the whole interface is built: tells the safe area which panels nothing may cover, which
// hints it places, the lifeguard to keep clear and the tutorial's target marker; the carried
// count follows the lifeguard.
// `hints` are more hints to place and `keepClear` more panels they avoid (either may be hidden now).
void ConnectSafeArea(Scene& scene, GameObject& lifeguard, std::initializer_list<GameObject*> hints = {},
                     std::initializer_list<GameObject*> keepClear = {});

// The drowned swimmer's indicator; the holiday-makers use it too, once they lie drowned on the
// beach too long.
ObjectTemplate DrownedIndicatorTemplate();

}  // namespace tw::content
