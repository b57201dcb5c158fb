#include "tests/support/engine/EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/MemoryPreferenceStore.h"

namespace tw::testing {

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  std::random_device rd;  // only names the folder; never reaches game logic
  for (;;) {
    auto dir = base / ("tidewatch-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(dir)) return dir;
  }
}
}  // namespace

EngineTest::EngineTest() : EngineTest(nullptr) {}

GameObject* EngineTest::Named(std::string_view name) {
  for (const auto& o : scene().Objects())
    if (o->Name() == name && !o->DestroyRequested()) return o.get();
  return nullptr;
}

EngineTest::EngineTest(void (*configure)(EngineOptions&)) : configure_(configure), dataDir_(MakeTempDir()) {
  // Local time is the C library's: pin it so dates come out the same on every machine.
  setenv("TZ", "UTC", 1);
  tzset();
  Create(kStartTime);
}

EngineTest::~EngineTest() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::Create(DateTime clockTime) {
  EngineOptions options;
  options.seed = 1;
  options.dataDir = dataDir_;
  options.inMemoryPreferences = true;
  options.logToFile = false;
  options.echoLog = false;
  if (configure_) configure_(options);
  engine_ = std::make_unique<Engine>(options);
  engine_->log().StartCapture();
  engine_->Install<Clock>(std::make_unique<Clock>()).SetNow(clockTime);
}

void EngineTest::Restart() {
  // What was stored survives, as it would on a device; the clock keeps its time.
  DateTime now = clock().UtcNow();
  MemoryPreferenceStore kept;
  if (auto* store = dynamic_cast<MemoryPreferenceStore*>(engine_->FindService<PreferenceStore>())) kept = *store;
  engine_.reset();
  Create(now);
  engine_->Install<PreferenceStore>(std::make_unique<MemoryPreferenceStore>(std::move(kept)));
}

void EngineTest::StepSeconds(double seconds, double fps) {
  int frames = static_cast<int>(seconds * fps + 0.5);
  engine_->Run(frames, fps);
}

void EngineTest::StepPhysics(int steps) {
  for (int i = 0; i < steps; ++i) engine_->Frame(engine_->time().FixedDeltaTime());
}

}  // namespace tw::testing
