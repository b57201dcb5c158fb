#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tw {

class Scene;

// Scenes by build index. A scene is a builder that fills the Scene with objects; loading one
// drops what is there (but persistent objects) at the end of the frame and builds the new one.
class SceneManager {
 public:
  explicit SceneManager(Scene& scene) : scene_(scene) {}
  static SceneManager& Get();

  using Builder = std::function<void(Scene&)>;
  void Register(int buildIndex, std::string name, Builder builder);
  bool Has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }

  // Switches at the end of the current frame.
  void LoadScene(int buildIndex);
  // Switches at once; for hosts and tests outside a frame.
  void LoadSceneNow(int buildIndex);
  int ActiveSceneIndex() const { return active_; }
  const std::string& ActiveSceneName() const;
  bool LoadPending() const { return pending_ >= 0; }
  // Runs `action` once at the next switch of scenes, after the old scene is torn down (its
  // objects' last calls, saving on their way out included, are over) and before the new one is
  // built: for work that must not be undone by the scene being left.
  void RunBetweenScenes(std::function<void()> action);
  void ProcessPendingLoad();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  Scene& scene_;
  std::map<int, Entry> scenes_;
  int active_ = -1;
  int pending_ = -1;
  std::vector<std::function<void()>> betweenScenes_;
};

}  // namespace tw
