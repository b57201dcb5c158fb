#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"

namespace tw {

// The ears of the scene: spatial sources fade with their distance from this object. The latest
// one created hears; without one, spatial sources play at their own volume.
class AudioListener : public Component, public SceneInstance<AudioListener, InstancePolicy::LatestWins> {};

}  // namespace tw
