/*
 * Hands the fixed game scene index to the scene manager, whichever scene is active.
 */
#include "core/SceneLoader.h"

#include "platform/core/SceneManager.h"

namespace tw {

void SceneLoader::LoadScene() { SceneManager::Get().LoadScene(kGameSceneIndex); }

}  // namespace tw
