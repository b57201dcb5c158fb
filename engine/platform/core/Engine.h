#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/random/Random.h"

namespace tw {

// What the host and the application set before the engine starts. The application registers
// what is its own here (its name, its layer names), so the engine names nothing of it.
struct EngineOptions {
  // Names the log file ("<name>.log" in the data folder); DefaultDataFolder takes it too.
  std::string applicationName = "engine";
  // The physics layers' names by number (LayerMask::NameToLayer, GetMask): the engine's own, plus
  // whatever the application adds for its layers.
  LayerNameTable layerNames = BuiltInLayerNames();
  uint64_t seed = 1;
  // The persistent data folder (preferences, save files, the log file). Empty: no files at all.
  std::filesystem::path dataDir;
  // Keeps the preference store in memory (tests) instead of SQLite in the data folder.
  bool inMemoryPreferences = false;
  bool logToFile = true;
  bool echoLog = true;
};

// One run of the engine: time, the random engine, the log, the scene and its scene manager,
// plus services (preference store, data folder, clock, audio, input...) installed by the host
// or created on first use. Constructing an Engine makes it current; facilities reach it with
// their static Get().
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& Options() const { return options_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return *sceneManager_; }

  // Services: one instance per type, created with a default constructor on first use unless
  // the host installed one. Destroyed after the scene, in reverse order.
  template <class T>
  T* FindService() {
    for (auto& s : services_)
      if (s->key == &Key<T>) return static_cast<Holder<T>*>(s.get())->value.get();
    return nullptr;
  }
  template <class T>
  T& Service() {
    if (T* t = FindService<T>()) return *t;
    return Install<T>(std::make_unique<T>());
  }
  template <class T>
  T& Install(std::unique_ptr<T> value) {
    for (auto& s : services_) {
      if (s->key == &Key<T>) {
        auto& h = static_cast<Holder<T>&>(*s);
        h.value = std::move(value);
        return *h.value;
      }
    }
    auto h = std::make_unique<Holder<T>>();
    h->key = &Key<T>;
    h->value = std::move(value);
    T& ref = *h->value;
    services_.push_back(std::move(h));
    return ref;
  }

  // One whole frame: starts, physics steps, per-frame calls, drawing, end of frame, and last
  // CommitFrame.
  void Frame(double realDeltaSeconds);
  // The frame's writes end here: the preference store commits the frame's sets in one
  // transaction and appended files are written out now and then, never with a disk flush. Frame
  // calls it last, so a host that keeps storage of its own in step (the web page's IndexedDB)
  // syncs right after Frame returns.
  void CommitFrame();
  // Everything written so far is flushed to disk: the engine does it after the pause (paused),
  // focus-loss and quit calls; a host may call it at any other moment it trusts less.
  void FlushToDisk();
  // Steps `frames` frames of 1/fps seconds each (the headless host and tests).
  void Run(int frames, double fps = 60.0);

  // Hooks for hosts and services: before the frame's calls, the drawing, after the frame.
  Event<> onBeginFrame;
  std::function<void()> onRender;
  Event<> onEndFrame;

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    const void* key = nullptr;
  };
  template <class T>
  struct Holder : HolderBase {
    std::unique_ptr<T> value;
  };
  template <class T>
  static inline const char Key = 0;

  EngineOptions options_;
  Engine* previous_ = nullptr;
  Log log_;
  Time time_;
  Random random_;
  std::vector<std::unique_ptr<HolderBase>> services_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneManager> sceneManager_;
  double appendsWrittenAt_ = 0;
  bool quitSent_ = false;
  bool quitRequested_ = false;
};

}  // namespace tw
