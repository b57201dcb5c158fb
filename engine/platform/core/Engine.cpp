/*
 * Starts the engine, steps its frames and shuts it down. Frame takes the scene through its phases
 * and ends in CommitFrame, while pause, focus loss and quit go on to FlushToDisk. Each engine
 * remembers the one it replaced as current, so engines must be destroyed in the reverse order of
 * their creation.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <cstdlib>

#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace tw {
namespace {
Engine* g_current = nullptr;
// Appended records (analytics, haptics, notifications) reach their files this often, in the
// frame's unscaled seconds, and at every flush to disk.
constexpr double kAppendWriteSeconds = 2.0;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = g_current;
  // Set before the scene is made, so code run by its construction can already reach this engine.
  g_current = this;
  log_.SetEcho(options_.echoLog);
  if (options_.logToFile && !options_.dataDir.empty())
    log_.OpenFile(options_.dataDir / (options_.applicationName + ".log"));
  scene_ = std::make_unique<Scene>();
  sceneManager_ = std::make_unique<SceneManager>(*scene_);
}

Engine::~Engine() {
  Quit();
  scene_.reset();  // components may still use services while they are destroyed
  while (!services_.empty()) services_.pop_back();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "No engine is running\n");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double realDeltaSeconds) {
  time_.BeginFrame(realDeltaSeconds);
  onBeginFrame.Raise();
  scene_->RunPendingStarts();
  while (time_.NextFixedStep()) scene_->RunFixedUpdate(time_.FixedDeltaTime());
  time_.EndFixedSteps();
  scene_->RunUpdate(time_.DeltaTime());
  scene_->RunLateUpdate();
  if (onRender) onRender();
  scene_->Sequences().ResumeEndOfFrame();
  scene_->FlushDestroyed();
  sceneManager_->ProcessPendingLoad();
  onEndFrame.Raise();
  CommitFrame();
}

void Engine::CommitFrame() {
  if (auto* store = FindService<PreferenceStore>()) store->Commit();
  // At a steady 60 frames a second this passes about every 120th frame.
  if (time_.UnscaledTime() - appendsWrittenAt_ >= kAppendWriteSeconds) {
    appendsWrittenAt_ = time_.UnscaledTime();
    if (auto* folder = FindService<DataFolder>()) folder->WriteAppended();
  }
}

void Engine::FlushToDisk() {
  // FindService rather than Service, so a flush never creates a store.
  if (auto* store = FindService<PreferenceStore>()) store->Checkpoint();
  if (auto* folder = FindService<DataFolder>()) folder->Sync();
}

void Engine::SendApplicationPause(bool paused) {
  scene_->SendApplicationPause(paused);
  // After the handlers, so what they store on pause is flushed too.
  if (paused) FlushToDisk();
}

void Engine::SendApplicationFocus(bool focused) {
  scene_->SendApplicationFocus(focused);
  if (!focused) FlushToDisk();
}

void Engine::Run(int frames, double fps) {
  // A quit request lets the current frame finish and stops the loop before the next.
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(1.0 / fps);
}

void Engine::Quit() {
  if (quitSent_) return;
  // Set before the handlers run, so a Quit from one of them, or later from the destructor, returns
  // at once.
  quitSent_ = true;
  scene_->SendApplicationQuit();
  FlushToDisk();
}

}  // namespace tw
