#pragma once

namespace tw {
class Scene;
}

namespace tw::content {

// The interface that follows the state of play without code of its own: the full-capacity badge,
// the near and far drowning hints, and their switches (in the water, throwing, reanimating), each
// a panel with a condition controller. Also the menu counter the menus report to.
void BuildConditionHints(Scene& scene);

}  // namespace tw::content
