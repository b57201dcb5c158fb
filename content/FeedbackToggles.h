#pragma once
#include "platform/math/Vec.h"

namespace tw {
class GameObject;
class Scene;
}  // namespace tw

namespace tw::content {

enum class FeedbackToggle { Sound, Music, Vibration, Hints };

// One settings toggle: a dark rounded button of kFeedbackToggleSize under `parent` (a panel with
// a rect), anchored at its top centre and moved down by `top` pixels, reading "Sound: on" or
// "Sound: off" (music and vibration alike). Its press flips the setting, tells the game a button
// was pressed (the click cue and tap) and shows the new state. Returns the button's object.
GameObject& BuildFeedbackToggle(Scene& scene, GameObject& parent, FeedbackToggle kind, float top);

inline constexpr Vec2 kFeedbackToggleSize{260, 64};

}  // namespace tw::content
