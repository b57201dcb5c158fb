/*
 * Gives the SceneInstance template the running scene without including Engine.h.
 */
#include "platform/core/SceneInstance.h"

#include "platform/core/Engine.h"

namespace tw::detail {

Scene* CurrentSceneOrNull() { return Engine::HasCurrent() ? &Engine::Current().scene() : nullptr; }

}  // namespace tw::detail
