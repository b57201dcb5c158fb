#include "app/HostMain.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Autopilot.h"
#include "app/BeachOverlay.h"
#include "app/InputScript.h"
#include "app/RunSummary.h"
#include "app/WindowHost.h"
#include "content/Content.h"
#include "core/GameEngineOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"

namespace tw::app {

namespace {

struct HostOptions {
  bool headless = false;
  bool autopilot = false;
  double seconds = -1;
  uint64_t seed = 1;
  std::string dataDir;
  std::string recordPath;
  std::string replayPath;
  std::string screenshotPath;
  int screenshotFrames = 180;
  bool drownTest = false;
  std::vector<float> startAt;
  int startScene = -1;
};

// Feeds the pointer from a replay or the autopilot and records it, once per frame.
class PointerDriver {
 public:
  PointerDriver(Engine& engine, const HostOptions& options) : engine_(engine) {
    if (!options.replayPath.empty()) {
      replaying_ = replay_.Load(options.replayPath) || !replay_.Samples().empty();
    }
    if (!replaying_ && options.autopilot) autopilot_ = std::make_unique<Autopilot>();
    recording_ = !options.recordPath.empty();
    recordPath_ = options.recordPath;
    // The frame count read here is the frame about to run.
    sub_ = engine.onBeginFrame.Subscribe([this] { BeforeFrame(); });
  }
  ~PointerDriver() {
    if (recording_) record_.Save(recordPath_);
  }
  bool Replaying() const { return replaying_; }
  int64_t ReplayEnd() const { return replay_.LastFrame(); }

 private:
  void BeforeFrame() {
    Input& input = Input::Get();
    const int64_t frame = engine_.time().FrameCount();
    if (replaying_) {
      PointerSample s = replay_.At(frame);
      input.SetPointer(s.down, s.position);
    } else if (autopilot_) {
      autopilot_->Drive(engine_);
    }
    if (recording_) record_.Record(frame, input.PointerPressed(), input.PointerPosition());
  }

  Engine& engine_;
  InputScript replay_;
  InputScript record_;
  std::unique_ptr<Autopilot> autopilot_;
  bool replaying_ = false;
  bool recording_ = false;
  std::string recordPath_;
  Subscription sub_;
};

int RunHeadless(Engine& engine, const HostOptions& options) {
  // Headless runs start on the beach itself, so a recorded run replays frame for frame.
  engine.scenes().LoadSceneNow(options.startScene >= 0 ? options.startScene : content::kGameSceneIndex);
  PointerDriver driver(engine, options);
  RunSummary summary(engine);
  const double seconds = options.seconds > 0 ? options.seconds : 600.0;
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(1.0 / 60.0);
  engine.Quit();
  summary.Print(stdout, options.seed);
  return 0;
}

}  // namespace

int HostMain(int argc, char** argv) {
  HostOptions options;
  CLI::App cli{"Tidewatch: a beach-rescue game"};
  cli.add_flag("--headless", options.headless, "Run without a window, in simulated time");
  cli.add_flag("--autopilot", options.autopilot, "Let the built-in player steer the lifeguard");
  cli.add_option("--seconds", options.seconds, "Seconds of game time to run (headless default 600)");
  cli.add_option("--seed", options.seed, "The run's random seed");
  cli.add_option("--data-dir", options.dataDir, "Folder for preferences, save files and the log");
  cli.add_option("--record", options.recordPath, "Write the pointer input of the run to this file");
  cli.add_option("--replay", options.replayPath, "Play a recorded input file");
  cli.add_option("--screenshot", options.screenshotPath, "Render some frames, write this PNG and exit");
  cli.add_option("--frames", options.screenshotFrames, "Frames to render before the screenshot");
  cli.add_option("--scene", options.startScene, "Start in this scene (0 the title, 1 the beach)");
  cli.add_flag("--drown-test", options.drownTest, "Development: the first swimmer starts drowning at once");
  cli.add_option("--start-at", options.startAt, "Development: the lifeguard starts at X Z")->expected(2);
  CLI11_PARSE(cli, argc, argv);

  EngineOptions engineOptions;
  ApplyGameEngineOptions(engineOptions);
  engineOptions.seed = options.seed;
  engineOptions.dataDir = options.dataDir.empty() ? DefaultDataFolder(engineOptions.applicationName)
                                                  : std::filesystem::path(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(engineOptions.dataDir, ec);
  Engine engine(engineOptions);
  // Info lines go to the log file; the terminal shows warnings, errors and the summary.
  engine.log().SetQuietInfo(options.headless);

  content::ContentOptions contentOptions;
  contentOptions.drownTest = options.drownTest;
  if (options.startAt.size() == 2) contentOptions.startAt = Vec2{options.startAt[0], options.startAt[1]};
  content::InstallContent(engine, contentOptions);

  if (!options.headless) {
    // A player starts on the title screen; a screenshot or a replay starts on the beach itself.
    const bool straightToBeach = !options.screenshotPath.empty() || !options.replayPath.empty();
    engine.scenes().LoadSceneNow(options.startScene >= 0 ? options.startScene
                                 : straightToBeach       ? content::kGameSceneIndex
                                                         : content::kStartSceneIndex);
    PointerDriver driver(engine, options);
    WindowHostOptions window;
    window.screenshotPath = options.screenshotPath;
    window.screenshotFrames = options.screenshotFrames;
    if (options.seconds > 0) window.maxFrames = static_cast<int>(options.seconds * 60.0);
    window.underlay = [](SDL_Renderer* renderer, SceneRenderer& scene) { DrawBeachOverlay(renderer, scene); };
    int rc = RunWindowHost(engine, window);
    if (rc != kWindowHostNoDisplay) return rc;
    std::fprintf(stderr, "No display could be opened: running headless instead.\n");
    options.autopilot = true;
  }
  return RunHeadless(engine, options);
}

}  // namespace tw::app
