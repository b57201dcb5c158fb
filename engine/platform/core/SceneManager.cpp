/*
 * Keeps scene builders by build index. LoadScene only records a request; ProcessPendingLoad
 * carries it out through LoadSceneNow, which clears the scene, runs the between-scenes actions,
 * then builds the new one.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"

namespace tw {

SceneManager& SceneManager::Get() { return Engine::Current().scenes(); }

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  scenes_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Has(buildIndex)) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // A later request before the switch replaces this one.
  pending_ = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // Reset before the teardown, so that a LoadScene made during the clearing, an action or the
  // builder stays pending for the next ProcessPendingLoad.
  pending_ = -1;
  scene_.Clear();
  // Taken first: an action may ask for the next switch's actions itself.
  std::vector<std::function<void()>> actions = std::move(betweenScenes_);
  betweenScenes_.clear();
  for (auto& action : actions) action();
  // The actions above still see the old index; the builder sees the new one.
  active_ = buildIndex;
  scene_.Assemble([&] { it->second.builder(scene_); });
}

void SceneManager::RunBetweenScenes(std::function<void()> action) {
  if (action) betweenScenes_.push_back(std::move(action));
}

const std::string& SceneManager::ActiveSceneName() const {
  static const std::string none;
  auto it = scenes_.find(active_);
  return it == scenes_.end() ? none : it->second.name;
}

void SceneManager::ProcessPendingLoad() {
  if (pending_ >= 0) LoadSceneNow(pending_);
}

}  // namespace tw
