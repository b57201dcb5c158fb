#include "app/HostMain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/BeachOverlay.h"
#include "app/BuildingIcons.h"
#include "app/FrameTimes.h"
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/RunHash.h"
#include "app/RunSummary.h"
#include "app/SoundDump.h"
#include "app/WindowHost.h"
#include "content/BeachTutorial.h"
#include "content/Content.h"
#include "content/DevCommands.h"
#include "core/GameEngineOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/AnalyticsBackends.h"
#include "platform/storage/DataFolder.h"
#include "telemetry/UserAnalyticsService.h"

namespace tw::app {

namespace {

struct HostOptions {
  bool headless = false;
  bool autopilot = false;
  // "expert" (a bare --autopilot) or "novice".
  std::string autopilotStyle = "expert";
  double seconds = -1;
  uint64_t seed = 1;
  std::string dataDir;
  std::string recordPath;
  std::string replayPath;
  std::string screenshotPath;
  int screenshotFrames = 180;
  bool drownTest = false;
  bool sharkTest = false;
  std::vector<float> startAt;
  bool debugLog = false;
  int startScene = -1;
  std::string summaryJsonPath;
  std::string beachPath;
  std::string dumpSoundsDir;
  int hashEvery = 0;
  std::string devBuy;
  std::string devCast;
  std::string devOpen;
  std::string devWindow;
  std::string telemetry = "on";
  bool fixedStep = false;
};

// --dev-window: the tutorial window named is opened once the beach is up, to look at it.
Subscription OpenDevWindow(Engine& engine, const std::string& name) {
  if (name.empty()) return {};
  auto opened = std::make_shared<bool>(false);
  return engine.onEndFrame.Subscribe([name, opened] {
    if (!*opened) *opened = content::DevOpenTutorialWindow(name);
  });
}

// --dev-buy / --dev-cast: each named upgrade is bought as soon as the wallet can pay for it, each
// named booster cast as soon as it can act (the lifebuoy once a drowning swimmer is in reach).
class DevCommandQueue {
 public:
  DevCommandQueue(Engine& engine, const HostOptions& options) {
    for (auto& name : content::SplitDevList(options.devBuy)) pending_.push_back({std::move(name), Kind::Buy});
    for (auto& name : content::SplitDevList(options.devCast)) pending_.push_back({std::move(name), Kind::Cast});
    for (auto& name : content::SplitDevList(options.devOpen)) pending_.push_back({std::move(name), Kind::Open});
    if (!pending_.empty()) frameEnd_ = engine.onEndFrame.Subscribe([this] { Try(); });
  }

 private:
  enum class Kind { Buy, Cast, Open };
  struct Command {
    std::string name;
    Kind kind;
  };
  void Try() {
    std::erase_if(pending_, [](const Command& c) {
      switch (c.kind) {
        case Kind::Buy:
          return content::DevBuy(c.name);
        case Kind::Cast:
          return content::DevCast(c.name);
        case Kind::Open:
          return content::DevOpen(c.name);
      }
      return true;
    });
    if (pending_.empty()) frameEnd_.Reset();
  }
  std::vector<Command> pending_;
  Subscription frameEnd_;
};

// The first name --dev-buy or --dev-cast does not know, as an error message; empty when all are known.
std::string UnknownDevName(const HostOptions& options) {
  for (const auto& name : content::SplitDevList(options.devBuy))
    if (!content::IsDevBuyName(name)) return "--dev-buy: unknown upgrade \"" + name + "\" (run, swim, capacity, hero)";
  for (const auto& name : content::SplitDevList(options.devCast))
    if (!content::IsDevCastName(name)) return "--dev-cast: unknown booster \"" + name + "\" (lifebuoy, speed, power)";
  for (const auto& name : content::SplitDevList(options.devOpen))
    if (!content::IsDevOpenName(name))
      return "--dev-open: unknown window \"" + name + "\" (shop, boosters, reward, settings)";
  return {};
}

// The run's input: a replay (loaded and checked before), else the autopilot when asked; recorded
// when asked.
void SetUpInput(InputDriver& driver, const HostOptions& options, const InputScript* replay) {
  if (replay) driver.Replay(*replay);
  if (options.autopilot)
    driver.UseAutopilot(options.autopilotStyle == "novice" ? Autopilot::Style::Novice : Autopilot::Style::Expert);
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

// A run begins as a player's return to the game: once its first scene has started (the end of
// the first frame) the host says so, focus gained, and the reminders the last absence left are
// cancelled. The window reports later focus changes from its own events.
class RunStartReport {
 public:
  explicit RunStartReport(Engine& engine) : engine_(engine) {
    firstFrame_ = engine.onEndFrame.Subscribe([this] {
      firstFrame_.Reset();
      engine_.SendApplicationFocus(true);
    });
  }
  RunStartReport(const RunStartReport&) = delete;
  RunStartReport& operator=(const RunStartReport&) = delete;

 private:
  Engine& engine_;
  Subscription firstFrame_;
};

// A run in the window: its input, its first scene, the reports and the development commands, and
// the window host's options. One heap object, as in the browser it outlives HostMain.
struct WindowRun {
  WindowRun(Engine& engine, const HostOptions& options, const InputScript* replay) : driver(engine) {
    SetUpInput(driver, options, replay);
    // A player starts on the title screen, a screenshot on the beach itself; a replay starts where
    // its recording started (older recordings, made headless, on the beach).
    const bool straightToBeach = !options.screenshotPath.empty() || !options.replayPath.empty();
    engine.scenes().LoadSceneNow(
        StartScene(options, driver, straightToBeach ? content::kGameSceneIndex : content::kStartSceneIndex));
    start.emplace(engine);
    // A replay steps the frame times it recorded and does not listen to the mouse.
    const bool fixedStep = options.fixedStep;
    window.frameTime = [this, fixedStep](double measured) {
      return driver.FrameTime(fixedStep ? PointerSample::kDefaultFrameTime : measured);
    };
    window.feedPointer = !driver.Replaying();
    window.screenshotPath = options.screenshotPath;
    window.screenshotFrames = options.screenshotFrames;
    if (options.seconds > 0) window.maxFrames = static_cast<int>(options.seconds * 60.0);
    window.underlay = [](SDL_Renderer* renderer, SceneRenderer& scene) { DrawBeachOverlay(renderer, scene); };
    window.prepareRenderer = [](SceneRenderer& scene) {
      scene.spriteDrawer = [&scene](std::string_view name, Vec2 center, Vec2 size, Color color) {
        return DrawBuildingIcon(scene, name, center, size, color);
      };
    };
    hashes = PrintHashes(engine, options.hashEvery);
    dev.emplace(engine, options);
    devWindow = OpenDevWindow(engine, options.devWindow);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  InputDriver driver;
  std::optional<RunStartReport> start;
  WindowHostOptions window;
  Subscription hashes;
  std::optional<DevCommandQueue> dev;
  Subscription devWindow;
};

int RunHeadless(Engine& engine, const HostOptions& options, const InputScript* replay) {
  // The wall clock runs on the simulated time from the moment the run starts: timed construction
  // and the daily reward see the run's hours pass as a player would, not the few real seconds a
  // headless run lasts. A clock a caller has fixed is left to that caller.
  Clock& clock = Clock::Get();
  const bool simulatedClock = !clock.IsFixed();
  const DateTime clockStart = Clock::SystemUtcNow();
  if (simulatedClock) clock.SetNow(clockStart);
  InputDriver driver(engine);
  SetUpInput(driver, options, replay);
  // Headless runs start on the beach itself; a replay starts where its recording started.
  engine.scenes().LoadSceneNow(StartScene(options, driver, content::kGameSceneIndex));
  const RunStartReport start(engine);
  RunSummary summary(engine);
  DevCommandQueue dev(engine, options);
  const double seconds = options.seconds > 0 ? options.seconds : 600.0;
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  const Subscription hashes = PrintHashes(engine, options.hashEvery);
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
    const double runSeconds = engine.time().UnscaledTime();
    const FrameTimes::Span update;
    engine.Frame(driver.FrameTime(PointerSample::kDefaultFrameTime));
    summary.UpdateTimes().Add(runSeconds, update.Micros());
    if (simulatedClock)
      clock.SetNow(clockStart + TimeSpan::FromTicks(std::llround(engine.time().UnscaledTime() * TimeSpan::kTicksPerSecond)));
  }
  // The run ends as a player leaves the game: paused and out of focus (the statistics are saved,
  // the reminders scheduled), then closed.
  engine.SendApplicationPause(true);
  engine.SendApplicationFocus(false);
  engine.Quit();
  summary.Print(stdout, options.seed);
  if (!options.summaryJsonPath.empty() && !summary.WriteJson(options.summaryJsonPath, options.seed)) {
    std::fprintf(stderr, "Could not write the summary to %s\n", options.summaryJsonPath.c_str());
    return 1;
  }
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
  CLI::Option* autopilot =
      cli.add_option("--autopilot", options.autopilotStyle,
                     "Let the built-in player steer the lifeguard: expert (the default) or novice, a new player")
          ->expected(0, 1)
          ->default_str("expert")
          ->check(CLI::IsMember({"expert", "novice"}));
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
  cli.add_flag("--shark-test", options.sharkTest,
               "Development: a swimmer in the first open shark area is offered to the sharks after a second");
  cli.add_option("--dev-buy", options.devBuy,
                 "Development: buy these upgrades as soon as the wallet allows (run,swim,capacity,hero)");
  cli.add_option("--dev-cast", options.devCast,
                 "Development: cast these boosters as soon as they can act (lifebuoy,speed,power)");
  cli.add_option("--dev-open", options.devOpen,
                 "Development: open these windows to look at them (shop, boosters, reward, settings)");
  cli.add_option("--dev-window", options.devWindow,
                 "Development: open this tutorial window on the beach (pier, bar, tower, upgrade, money)");
  cli.add_option("--start-at", options.startAt, "Development: the lifeguard starts at X Z")->expected(2);
  cli.add_option("--beach", options.beachPath, "Play this beach layout (default assets/scenes/beach.json)");
  cli.add_option("--dump-sounds", options.dumpSoundsDir,
                 "Development: write every synthesised sound to this folder as WAV files and exit");
  cli.add_flag("--fixed-step", options.fixedStep,
               "Window: step exactly 1/60 s a frame whatever the time measured (the headless run's steps, to compare)");
  cli.add_flag("--debug-log", options.debugLog, "Development: show debug lines in the terminal and the log file");
  cli.add_option("--telemetry", options.telemetry, "on (default) or off: off sends no analytics events at all")
      ->check(CLI::IsMember({"on", "off"}));
  CLI11_PARSE(cli, argc, argv);
  options.autopilot = autopilot->count() > 0;
  // Checked here rather than trusted: infinity or 1e300 seconds would reach a float-to-int
  // conversion that has no defined result.
  if (cli.count("--seconds") > 0 && !(options.seconds > 0 && options.seconds <= kMaxSeconds))
    return Refuse(
        fmt::format("--seconds must be more than 0 and at most {:.0f} (got {})", kMaxSeconds, options.seconds));
  if (options.screenshotFrames < 1) return Refuse("--frames must be at least 1");
  if (!options.replayPath.empty() && !std::filesystem::is_regular_file(options.replayPath))
    return Refuse("--replay " + options.replayPath +
                  (std::filesystem::exists(options.replayPath) ? ": not a regular file" : ": no such file"));
  if (const std::string unknown = UnknownDevName(options); !unknown.empty()) return Refuse(unknown);
  if (!options.devWindow.empty() && !content::IsTutorialWindowName(options.devWindow))
    return Refuse("--dev-window: unknown window \"" + options.devWindow + "\" (pier, bar, tower, upgrade, money)");

  EngineOptions engineOptions;
  ApplyGameEngineOptions(engineOptions);
  engineOptions.seed = options.seed;
  engineOptions.dataDir = options.dataDir.empty() ? DefaultDataFolder(engineOptions.applicationName)
                                                  : std::filesystem::path(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(engineOptions.dataDir, ec);
  // On the heap: in the browser the engine outlives this function (see the window host below).
  auto ownedEngine = std::make_unique<Engine>(engineOptions);
  Engine& engine = *ownedEngine;
#ifndef __EMSCRIPTEN__
  // A save in the middle of play never makes a frame wait for the disk (the page has no threads).
  engine.Service<DataFolder>().WriteInBackground(true);
#endif
  // Info lines go to the log file; the terminal shows warnings, errors and the summary.
  engine.log().SetQuietInfo(options.headless);
  engine.log().SetShowDebug(options.debugLog);

  // The analytics project key is the installation's own setting, never part of the game's data.
  if (const char* key = std::getenv("TIDEWATCH_ANALYTICS_KEY"); key && *key)
    AnalyticsBackends::Get().SetProjectKey(UserAnalyticsService::kBackendName, key);

  content::ContentOptions contentOptions;
  contentOptions.telemetry = options.telemetry != "off";
  contentOptions.drownTest = options.drownTest;
  contentOptions.sharkTest = options.sharkTest;
  if (options.startAt.size() == 2) contentOptions.startAt = Vec2{options.startAt[0], options.startAt[1]};
  contentOptions.beachLayout = options.beachPath;
  content::InstallContent(engine, contentOptions);
  if (!options.dumpSoundsDir.empty()) {
    const int written = DumpSounds(engine.Service<AudioSystem>(), options.dumpSoundsDir);
    if (written < 0) return 1;
    std::printf("%d sounds written to %s\n", written, options.dumpSoundsDir.c_str());
    return 0;
  }

  std::unique_ptr<InputScript> replay;
  if (!options.replayPath.empty()) {
    replay = std::make_unique<InputScript>();
    // A damaged script is refused as a whole: replaying part of it silently is not the run it recorded.
    if (!replay->Load(options.replayPath))
      return Refuse("--replay " + options.replayPath + ": the input script cannot be replayed (see the line above)");
  }

  if (!options.headless) {
    auto run = std::make_unique<WindowRun>(engine, options, replay.get());
    const int rc = RunWindowHost(engine, run->window);
    if (rc == kWindowHostInBrowser) {
      // The page calls the frames from now on, after main has returned: the engine and the run
      // stay for the page's life.
      static_cast<void>(run.release());
      static_cast<void>(ownedEngine.release());
      return 0;
    }
    if (rc != kWindowHostNoDisplay) return rc;
    std::fprintf(stderr, "No display could be opened: running headless instead.\n");
    options.autopilot = true;
  }
  return RunHeadless(engine, options, replay.get());
}

}  // namespace tw::app
