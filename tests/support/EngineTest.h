#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"

namespace tw::testing {

// A fresh engine per test: in-memory preference store, a temporary data folder removed
// afterwards, seed 1, captured log lines (not echoed). Step frames and physics by hand.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  Log& log() { return engine_->log(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs `frames` whole frames of 1/60 s.
  void Step(int frames = 1) { engine_->Run(frames, 60.0); }
  // Runs frames until `seconds` of real (host) time have passed.
  void StepSeconds(double seconds, double fps = 60.0);
  // Runs frames of exactly one physics step each (0.02 s).
  void StepPhysics(int steps = 1);

  // Drops the engine and builds a fresh one over the same data folder (a restart).
  void Restart();

 private:
  void Create();
  std::filesystem::path dataDir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tw::testing
