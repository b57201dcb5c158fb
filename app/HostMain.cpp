#include "app/HostMain.h"

#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/BeachOverlay.h"
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/RunHash.h"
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
  bool debugLog = false;
  int startScene = -1;
  std::string summaryJsonPath;
  std::string beachPath;
  int hashEvery = 0;
};

// The run's input: a replay, else the autopilot when asked; recorded when asked.
void SetUpInput(InputDriver& driver, const HostOptions& options) {
  if (!options.replayPath.empty()) driver.Replay(options.replayPath);
  if (options.autopilot) driver.UseAutopilot();
  if (!options.recordPath.empty()) driver.Record(options.recordPath);
}

// Prints the run's fingerprint after every `every`-th frame (none for 0), in either host, so a run
// in the window and its replay can be compared.
Subscription PrintHashes(Engine& engine, int every) {
  if (every <= 0) return {};
  return engine.onEndFrame.Subscribe([&engine, every] {
    const int64_t frame = engine.time().FrameCount();
    if (frame % every == 0)
      std::printf("hash %lld %016llx\n", static_cast<long long>(frame),
                  static_cast<unsigned long long>(HashRun(engine)));
  });
}

// The scene a run starts in: the one asked for, else the one the replayed recording started in.
int StartScene(const HostOptions& options, const InputDriver& driver, int fallback) {
  if (options.startScene >= 0) return options.startScene;
  if (driver.ReplayStartScene() >= 0) return driver.ReplayStartScene();
  return fallback;
}

int RunHeadless(Engine& engine, const HostOptions& options) {
  InputDriver driver(engine);
  SetUpInput(driver, options);
  // Headless runs start on the beach itself; a replay starts where its recording started.
  engine.scenes().LoadSceneNow(StartScene(options, driver, content::kGameSceneIndex));
  RunSummary summary(engine);
  const double seconds = options.seconds > 0 ? options.seconds : 600.0;
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  const Subscription hashes = PrintHashes(engine, options.hashEvery);
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
    engine.Frame(driver.FrameTime(PointerSample::kDefaultFrameTime));
  engine.Quit();
  summary.Print(stdout, options.seed);
  if (!options.summaryJsonPath.empty() && !summary.WriteJson(options.summaryJsonPath, options.seed)) {
    std::fprintf(stderr, "Could not write the summary to %s\n", options.summaryJsonPath.c_str());
    return 1;
  }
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
  cli.add_option("--summary-json", options.summaryJsonPath, "Headless: also write the run's summary to this JSON file");
  cli.add_option("--hash-every", options.hashEvery,
                 "Print a fingerprint of the whole game every N frames (determinism checks)");
  cli.add_flag("--drown-test", options.drownTest, "Development: the first swimmer starts drowning at once");
  cli.add_option("--beach", options.beachPath, "Play this beach layout (default assets/scenes/beach.json)");
  cli.add_flag("--debug-log", options.debugLog, "Development: show debug lines in the terminal and the log file");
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
  engine.log().SetShowDebug(options.debugLog);

  content::ContentOptions contentOptions;
  contentOptions.drownTest = options.drownTest;
  contentOptions.beachLayout = options.beachPath;
  content::InstallContent(engine, contentOptions);

  if (!options.headless) {
    InputDriver driver(engine);
    SetUpInput(driver, options);
    // A player starts on the title screen, a screenshot on the beach itself; a replay starts where
    // its recording started (older recordings, made headless, on the beach).
    const bool straightToBeach = !options.screenshotPath.empty() || !options.replayPath.empty();
    engine.scenes().LoadSceneNow(
        StartScene(options, driver, straightToBeach ? content::kGameSceneIndex : content::kStartSceneIndex));
    WindowHostOptions window;
    // A replay steps the frame times it recorded and does not listen to the mouse.
    window.frameTime = [&driver](double measured) { return driver.FrameTime(measured); };
    window.feedPointer = !driver.Replaying();
    window.screenshotPath = options.screenshotPath;
    window.screenshotFrames = options.screenshotFrames;
    if (options.seconds > 0) window.maxFrames = static_cast<int>(options.seconds * 60.0);
    window.overlay = [](SDL_Renderer* renderer, SceneRenderer& scene) { DrawBeachOverlay(renderer, scene); };
    const Subscription hashes = PrintHashes(engine, options.hashEvery);
    int rc = RunWindowHost(engine, window);
    if (rc != kWindowHostNoDisplay) return rc;
    std::fprintf(stderr, "No display could be opened: running headless instead.\n");
    options.autopilot = true;
  }
  return RunHeadless(engine, options);
}

}  // namespace tw::app
