#include "interface/RestartButton.h"

#include "core/SavedDataUtility.h"
#include "platform/core/SceneManager.h"
#include "telemetry/Statistics.h"

namespace tw {

void RestartButton::Restart() {
  SceneManager& scenes = SceneManager::Get();
  if (scenes.ActiveSceneIndex() != kFirstSceneIndex) {
    scenes.LoadScene(kFirstSceneIndex);
    if (scenes.LoadPending()) {
      scenes.RunBetweenScenes([] { SavedDataUtility::ClearAllSavedData(); });
    } else {
      SavedDataUtility::ClearAllSavedData();  // no first scene to go to: at least a new game here
    }
  } else {
    SavedDataUtility::ClearAllSavedData();
  }
  if (Statistics* statistics = Statistics::Instance()) statistics->AddMetric(kRestartMetric, 1);
}

}  // namespace tw
