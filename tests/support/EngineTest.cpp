/*
 * Gives each test its own engine over a new temporary folder; Restart replaces the engine but
 * keeps the folder.
 */
#include "tests/support/EngineTest.h"

#include <atomic>
#include <random>
#include <string>

namespace tw::testing {

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  std::random_device rd;  // only names the folder; never reaches game logic
  for (;;) {
    auto dir = base / ("tidewatch-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    // create_directory returns false when the folder already exists, and the loop then tries
    // another name.
    if (std::filesystem::create_directory(dir)) return dir;
  }
}
}  // namespace

EngineTest::EngineTest() : dataDir_(MakeTempDir()) { Create(); }

EngineTest::~EngineTest() {
  // The engine goes first, while its folder still exists. Errors from the removal go into ec
  // instead of being thrown.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Create() {
  EngineOptions options;
  options.seed = 1;
  options.dataDir = dataDir_;
  options.inMemoryPreferences = true;
  options.logToFile = false;
  options.echoLog = false;
  engine_ = std::make_unique<Engine>(options);
  engine_->log().StartCapture();
}

void EngineTest::Restart() {
  engine_.reset();
  Create();
}

void EngineTest::StepSeconds(double seconds, double fps) {
  // Adding 0.5 rounds to the nearest frame: 1.1 seconds at 60 fps is 66 frames.
  int frames = static_cast<int>(seconds * fps + 0.5);
  engine_->Run(frames, fps);
}

void EngineTest::StepPhysics(int steps) {
  for (int i = 0; i < steps; ++i) engine_->Frame(engine_->time().FixedDeltaTime());
}

}  // namespace tw::testing
