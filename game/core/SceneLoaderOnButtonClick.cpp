/*
 * Hooks a button's click in Awake and moves on to the next scene by build index.
 */
#include "core/SceneLoaderOnButtonClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/diagnostics/Log.h"
#include "platform/ui/Button.h"

namespace tw {

void SceneLoaderOnButtonClick::Awake() {
  button = gameObject().GetComponent<Button>();
  if (!button) {
    LogWarning("SceneLoaderOnButtonClick on {} has no button", gameObject().Name());
    return;
  }
  // The active index is read at the click, not when Awake runs.
  click_ = button->onClick.Subscribe([] {
    SceneManager& scenes = SceneManager::Get();
    scenes.LoadScene(scenes.ActiveSceneIndex() + 1);
  });
}

}  // namespace tw
