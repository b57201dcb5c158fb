#pragma once

namespace tw {
class GameObject;
class Scene;
}

namespace tw::content {

// The interface that follows the state of play without code of its own: the full-capacity badge,
// the near and far drowning hints, and their switches (in the water, throwing, reanimating), each
// a panel with a condition controller. Also the menu counter the menus report to.
void BuildConditionHints(Scene& scene);

class FirstTimeHints;
// The first-time hints' panels (the drag hand, building, safety, carried count, revive) and the
// component that shows each once.
FirstTimeHints& BuildFirstTimeHints(Scene& scene, GameObject& lifeguard);

}  // namespace tw::content
