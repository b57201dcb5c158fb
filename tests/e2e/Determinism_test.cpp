// The whole game is deterministic: the shipped beach with the same seed and the same input gives
// the same run, fingerprinted every few frames (every object, every component's state, the
// random engine and the wallet), and a recorded run replays to the same fingerprints, also when
// it was recorded at the uneven frame times of a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/RunHash.h"
#include "content/Content.h"
#include "core/GameEngineOptions.h"
#include "lifeguard/AgentInWaterController.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace tw {
namespace {

constexpr int kHashEvery = 30;

// What a host does between two frames, before frame `frame` runs: set the pointer, resize the
// window, lose focus. Returns the frame time it measured.
using HostStep = std::function<double(int64_t frame)>;

struct RunResult {
  std::vector<uint64_t> hashes;
  app::InputScript recording;
  bool swam = false;
  bool endedOnLand = false;
};

struct RunSetup {
  uint64_t seed = 7;
  int frames = 60 * 20;
  bool drownTest = false;
  bool autopilot = false;
  std::optional<app::InputScript> replay;
  HostStep host;
};

// One run of the beach on an engine of its own: a fresh data folder and preference store, a
// stopped wall clock, the seed, the input; every kHashEvery frames the run's fingerprint.
class BeachRun {
 public:
  explicit BeachRun(const std::filesystem::path& folder) : folder_(folder) {}

  RunResult Play(const RunSetup& setup) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    EngineOptions options;
    options.seed = setup.seed;
    options.dataDir = folder_;
    options.inMemoryPreferences = true;
    options.logToFile = false;
    options.echoLog = false;
    ApplyGameEngineOptions(options);
    Engine engine(options);
    engine.Install<Clock>(std::make_unique<Clock>()).SetNow(DateTime{2026, 6, 15, 9, 0, 0, 0, DateTimeKind::Utc});
    content::ContentOptions contentOptions;
    contentOptions.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
    contentOptions.drownTest = setup.drownTest;
    content::InstallContent(engine, contentOptions);
    engine.scenes().LoadSceneNow(content::kGameSceneIndex);

    RunResult result;
    {
      app::InputDriver driver(engine);
      if (setup.replay) driver.Replay(*setup.replay);
      if (setup.autopilot) driver.UseAutopilot();
      driver.Record();
      GameObject* lifeguard = engine.scene().FindWithTag("Player");
      AgentInWaterController* water = lifeguard ? lifeguard->GetComponent<AgentInWaterController>() : nullptr;
      for (int i = 0; i < setup.frames; ++i) {
        const int64_t next = engine.time().FrameCount() + 1;
        const double measured = setup.host ? setup.host(next) : app::PointerSample::kDefaultFrameTime;
        engine.Frame(driver.FrameTime(measured));
        if (water && water->WaterState()) result.swam = true;
        if (engine.time().FrameCount() % kHashEvery == 0) result.hashes.push_back(app::HashRun(engine));
      }
      result.endedOnLand = water && !water->WaterState();
      result.recording = driver.Recording();
    }
    return result;
  }

 private:
  std::filesystem::path folder_;
};

// A finger on the stick: it lands, drags up the screen (out to sea) for five seconds, down
// (back to the beach) for nine, then lets go.
double SwimOutAndBack(int64_t frame) {
  const Vec2 stick{270, 300};
  Input& input = Input::Get();
  if (frame < 5)
    input.SetPointer(false, stick);
  else if (frame == 5)
    input.SetPointer(true, stick);
  else if (frame < 5 + 60 * 5)
    input.SetPointer(true, stick + Vec2{0, 90});
  else if (frame < 5 + 60 * 14)
    input.SetPointer(true, stick + Vec2{0, -90});
  else
    input.SetPointer(false, stick + Vec2{0, -90});
  return app::PointerSample::kDefaultFrameTime;
}

class Determinism : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    folder_ = std::filesystem::temp_directory_path() /
              ("tidewatch-determinism-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  RunResult Play(const RunSetup& setup) { return BeachRun(folder_ / "run").Play(setup); }
  std::filesystem::path Folder() const { return folder_; }

  // Where two runs first part, for the failure message.
  static std::string FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) return "first different at frame " + std::to_string((i + 1) * kHashEvery);
    return a.size() == b.size() ? "the same" : "of different lengths";
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(Determinism, TwoRunsWithTheSameSeedAndInputAreTheSameFrameForFrame) {
  RunSetup setup;
  setup.host = SwimOutAndBack;
  const RunResult first = Play(setup);
  const RunResult second = Play(setup);
  ASSERT_EQ(first.hashes.size(), static_cast<size_t>(setup.frames / kHashEvery));
  EXPECT_TRUE(first.swam) << "the script takes the lifeguard into the water";
  EXPECT_TRUE(first.endedOnLand) << "and back onto the beach";
  EXPECT_EQ(first.hashes, second.hashes) << FirstDifference(first.hashes, second.hashes);

  // The fingerprint sees the run: it moves on from frame to frame, and another seed gives another run.
  EXPECT_NE(first.hashes.front(), first.hashes.back());
  setup.seed = 8;
  const RunResult otherSeed = Play(setup);
  EXPECT_NE(first.hashes.back(), otherSeed.hashes.back());
}

TEST_F(Determinism, ARecordedRunReplaysToTheSameFingerprints) {
  struct Case {
    const char* name;
    bool autopilot;
    HostStep host;
  };
  const Case cases[] = {
      {"the stick script", false, SwimOutAndBack},
      {"the autopilot after a drowning swimmer", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSetup setup;
    setup.drownTest = true;
    setup.autopilot = c.autopilot;
    setup.host = c.host;
    const RunResult recorded = Play(setup);
    EXPECT_TRUE(recorded.swam);
    // Through the file, as --record and --replay do.
    const auto path = Folder() / "recording.jsonl";
    ASSERT_TRUE(recorded.recording.Save(path));
    app::InputScript loaded;
    ASSERT_TRUE(loaded.Load(path));

    RunSetup replay;
    replay.drownTest = true;
    replay.replay = loaded;
    const RunResult replayed = Play(replay);
    EXPECT_EQ(recorded.hashes, replayed.hashes) << FirstDifference(recorded.hashes, replayed.hashes);
  }
}

// A window steps whatever time a frame took, may be resized and may lose focus mid-drag.
double WindowAtUnevenFrameTimes(int64_t frame) {
  SwimOutAndBack(frame);
  if (frame == 200) Screen::Get().SetSize(600, 900);
  if (frame == 400) Input::Get().Reset();  // focus lost mid-drag; the finger is still down next frame
  // A steady beat of 1/144 .. 1/30 s with a stall now and then.
  if (frame % 97 == 0) return 0.21;
  return 1.0 / (30.0 + static_cast<double>((frame * 37) % 115));
}

TEST_F(Determinism, ARunRecordedAtUnevenFrameTimesReplaysFrameForFrame) {
  RunSetup setup;
  setup.frames = 60 * 15;
  setup.host = WindowAtUnevenFrameTimes;
  const RunResult recorded = Play(setup);
  EXPECT_TRUE(recorded.swam);
  const auto path = Folder() / "window.jsonl";
  ASSERT_TRUE(recorded.recording.Save(path));
  app::InputScript loaded;
  ASSERT_TRUE(loaded.Load(path));

  RunSetup replay;
  replay.frames = setup.frames;
  replay.replay = loaded;
  const RunResult replayed = Play(replay);
  EXPECT_EQ(recorded.hashes, replayed.hashes) << FirstDifference(recorded.hashes, replayed.hashes);

  // Without the frame times (as recordings used to be) the same pointer gives another run.
  app::InputScript pointerOnly;
  for (app::PointerSample s : loaded.Samples()) {
    s.frameTime = app::PointerSample::kDefaultFrameTime;
    pointerOnly.Record(s);
  }
  replay.replay = pointerOnly;
  EXPECT_NE(recorded.hashes, Play(replay).hashes);
}

}  // namespace
}  // namespace tw
