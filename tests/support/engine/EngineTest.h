#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"

namespace tw::testing {

// A fresh engine per test: in-memory preference store, a temporary data folder removed
// afterwards, seed 1, captured log lines (not echoed), a stopped wall clock at kStartTime with
// local time pinned to universal time (TZ=UTC). Step frames and physics by hand.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  // For a fixture whose engine needs more than these defaults (an application's name and layer
  // names): `configure` edits the options of every engine the fixture makes, restarts included.
  explicit EngineTest(void (*configure)(EngineOptions&));
  ~EngineTest() override;

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  // The scene's object of that name, shown or hidden (Scene::Find sees only active ones).
  GameObject* Named(std::string_view name);
  Log& log() { return engine_->log(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The engine's wall clock, stopped; move it with SetNow / Advance. A Restart keeps its time.
  Clock& clock() { return Clock::Get(); }
  static inline const DateTime kStartTime{2026, 6, 15, 9, 0, 0, 0, DateTimeKind::Utc};

  // Runs `frames` whole frames of 1/60 s.
  void Step(int frames = 1) { engine_->Run(frames, 60.0); }
  // Runs frames until `seconds` of real (host) time have passed.
  void StepSeconds(double seconds, double fps = 60.0);
  // Runs frames of exactly one physics step each (0.02 s).
  void StepPhysics(int steps = 1);
  // Runs frames of 1/60 s until `done` holds; false when `seconds` passed first.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Drops the engine and builds a fresh one over the same data folder (a restart); the in-memory
  // preferences and the clock's time carry over.
  void Restart();

 private:
  void Create(DateTime clockTime);
  void (*configure_)(EngineOptions&) = nullptr;
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tw::testing
