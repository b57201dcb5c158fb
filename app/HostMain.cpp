#include "app/HostMain.h"

#include <cstdio>
#include <memory>
#include <string>

#include <fmt/format.h>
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
  int startScene = -1;
};

// Feeds the pointer from a replay or the autopilot and records it, once per frame.
class PointerDriver {
 public:
  PointerDriver(Engine& engine, const HostOptions& options, const InputScript* replay) : engine_(engine) {
    if (replay) {
      replay_ = *replay;
      replaying_ = true;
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

int RunHeadless(Engine& engine, const HostOptions& options, const InputScript* replay) {
  // Headless runs start on the beach itself, so a recorded run replays frame for frame.
  engine.scenes().LoadSceneNow(options.startScene >= 0 ? options.startScene : content::kGameSceneIndex);
  PointerDriver driver(engine, options, replay);
  RunSummary summary(engine);
  const double seconds = options.seconds > 0 ? options.seconds : 600.0;
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(1.0 / 60.0);
  engine.Quit();
  summary.Print(stdout, options.seed);
  return 0;
}

// The longest run --seconds may ask for (a bit over eleven days of game time).
constexpr double kMaxSeconds = 1e6;

// Exit code of a command line that names something the game cannot use.
constexpr int kBadArguments = 2;

int Refuse(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return kBadArguments;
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
  CLI11_PARSE(cli, argc, argv);
  // Checked here rather than trusted: infinity or 1e300 seconds would reach a float-to-int
  // conversion that has no defined result.
  if (cli.count("--seconds") > 0 && !(options.seconds > 0 && options.seconds <= kMaxSeconds))
    return Refuse(
        fmt::format("--seconds must be more than 0 and at most {:.0f} (got {})", kMaxSeconds, options.seconds));
  if (options.screenshotFrames < 1) return Refuse("--frames must be at least 1");
  if (!options.replayPath.empty() && !std::filesystem::is_regular_file(options.replayPath))
    return Refuse("--replay " + options.replayPath +
                  (std::filesystem::exists(options.replayPath) ? ": not a regular file" : ": no such file"));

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
  content::InstallContent(engine, contentOptions);

  std::unique_ptr<InputScript> replay;
  if (!options.replayPath.empty()) {
    replay = std::make_unique<InputScript>();
    // A damaged script is refused as a whole: replaying part of it silently is not the run it recorded.
    if (!replay->Load(options.replayPath))
      return Refuse("--replay " + options.replayPath + ": the input script cannot be replayed (see the line above)");
  }

  if (!options.headless) {
    // A player starts on the title screen; a screenshot or a replay starts on the beach itself.
    const bool straightToBeach = !options.screenshotPath.empty() || !options.replayPath.empty();
    engine.scenes().LoadSceneNow(options.startScene >= 0 ? options.startScene
                                 : straightToBeach       ? content::kGameSceneIndex
                                                         : content::kStartSceneIndex);
    PointerDriver driver(engine, options, replay.get());
    WindowHostOptions window;
    window.screenshotPath = options.screenshotPath;
    window.screenshotFrames = options.screenshotFrames;
    if (options.seconds > 0) window.maxFrames = static_cast<int>(options.seconds * 60.0);
    window.overlay = [](SDL_Renderer* renderer, SceneRenderer& scene) { DrawBeachOverlay(renderer, scene); };
    int rc = RunWindowHost(engine, window);
    if (rc != kWindowHostNoDisplay) return rc;
    std::fprintf(stderr, "No display could be opened: running headless instead.\n");
    options.autopilot = true;
  }
  return RunHeadless(engine, options, replay.get());
}

}  // namespace tw::app
