#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/HostMain.h"
#include "app/InputScript.h"
#include "app/RunSummary.h"
#include "app/WindowHost.h"
#include "core/MoneyGlobalController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class InputScriptTest : public testing::GameTest {};

TEST_F(InputScriptTest, RecordsChangesOnlyAndReplaysTheLastSampleAtOrBeforeAFrame) {
  app::InputScript script;
  script.Record(1, false, {0, 0});
  script.Record(2, true, {10, 20});
  script.Record(3, true, {10, 20});  // unchanged: not stored
  script.Record(5, true, {15, 25});
  script.Record(8, false, {15, 25});
  ASSERT_EQ(script.Samples().size(), 4u);
  const auto path = dataDir() / "input.jsonl";
  ASSERT_TRUE(script.Save(path));

  app::InputScript replay;
  ASSERT_TRUE(replay.Load(path));
  EXPECT_FALSE(replay.At(1).down);
  EXPECT_TRUE(replay.At(4).down);
  EXPECT_EQ(replay.At(4).position, (Vec2{10, 20}));
  EXPECT_EQ(replay.At(6).position, (Vec2{15, 25}));
  EXPECT_FALSE(replay.At(100).down);
  EXPECT_TRUE(replay.At(2).down) << "going back in time still answers";
  EXPECT_EQ(replay.LastFrame(), 8);
}

TEST_F(InputScriptTest, ADamagedFileKeepsTheLinesBeforeTheDamage) {
  const auto path = dataDir() / "broken.jsonl";
  std::ofstream(path) << "{\"frame\": 1, \"down\": true, \"x\": 5, \"y\": 6}\nnot json\n{\"frame\": 9}\n";
  app::InputScript replay;
  EXPECT_FALSE(replay.Load(path));
  EXPECT_TRUE(log().Contains("damaged at line 2", LogLevel::Error));
  ASSERT_EQ(replay.Samples().size(), 1u);
  EXPECT_TRUE(replay.At(3).down);

  app::InputScript missing;
  EXPECT_FALSE(missing.Load(dataDir() / "none.jsonl"));
  EXPECT_TRUE(missing.Samples().empty());
}

TEST_F(InputScriptTest, FrameTimesScreenSizesAndResetsReadBackExactly) {
  app::InputScript script;
  app::PointerSample a{3, true, {1.25f, 2.5f}};
  a.frameTime = 1.0 / 144.0;
  a.screenWidth = 720;
  a.screenHeight = 1280;
  script.Record(a);
  app::PointerSample b = a;
  b.frame = 4;
  script.Record(b);  // nothing changed: not stored
  b.frameTime = 0.1 / 3.0;
  script.Record(b);  // only the frame time changed: stored
  app::PointerSample c = b;
  c.frame = 9;
  c.reset = true;
  script.Record(c);  // a reset is always stored
  ASSERT_EQ(script.Samples().size(), 3u);
  script.SetStartScene(0);
  const auto path = dataDir() / "window.jsonl";
  ASSERT_TRUE(script.Save(path));

  app::InputScript replay;
  ASSERT_TRUE(replay.Load(path));
  ASSERT_EQ(replay.Samples().size(), 3u);
  EXPECT_EQ(replay.At(3).frameTime, 1.0 / 144.0) << "bit for bit";
  EXPECT_EQ(replay.At(5).frameTime, 0.1 / 3.0);
  EXPECT_EQ(replay.At(5).screenWidth, 720);
  EXPECT_EQ(replay.At(5).screenHeight, 1280);
  EXPECT_FALSE(replay.At(5).reset);
  EXPECT_TRUE(replay.At(9).reset);
  EXPECT_EQ(replay.StartScene(), 0);
}

TEST_F(InputScriptTest, OlderRecordingsReplayAtTheHeadlessStepOnTheDefaultScreen) {
  const auto path = dataDir() / "old.jsonl";
  std::ofstream(path) << "{\"frame\": 2, \"down\": true, \"x\": 5, \"y\": 6}\n";
  app::InputScript replay;
  ASSERT_TRUE(replay.Load(path));
  const app::PointerSample s = replay.At(2);
  EXPECT_EQ(s.frameTime, 1.0 / 60.0);
  EXPECT_EQ(s.screenWidth, Screen::kDefaultWidth);
  EXPECT_EQ(s.screenHeight, Screen::kDefaultHeight);
  EXPECT_FALSE(s.reset);
  EXPECT_EQ(replay.StartScene(), -1) << "not known: the host starts such a replay on the beach";
}

TEST_F(InputScriptTest, ALineWithAWrongTypeOrAnOutOfRangeValueIsDamage) {
  const char* good = "{\"frame\": 5, \"down\": true, \"x\": 1, \"y\": 1}";
  const char* cases[] = {
      "{\"frame\": 6, \"down\": \"yes\"}",  // wrong type
      "{\"frame\": \"7\"}",                 // wrong type
      "{\"frame\": 4}",                     // back in time
      "{\"frame\": 6, \"dt\": -0.01}",      // negative frame time
      "{\"frame\": 6, \"dt\": 1e300}",      // a frame time no host steps
      "{\"frame\": 6, \"w\": 0}",           // no screen
      "{\"frame\": 6, \"h\": 100000}",      // beyond any screen
      "{\"frame\": 6, \"keys\": 99999}",    // keys the game does not have
      "[6, true]",                          // not a record
  };
  for (const char* bad : cases) {
    SCOPED_TRACE(bad);
    const auto path = dataDir() / "bad.jsonl";
    std::ofstream(path) << good << "\n" << bad << "\n";
    app::InputScript replay;
    EXPECT_FALSE(replay.Load(path));
    EXPECT_TRUE(log().Contains("damaged at line 2", LogLevel::Error));
    EXPECT_EQ(replay.Samples().size(), 1u) << "the good line before it is kept";
  }
}

TEST(PortraitViewport, TheGameKeepsItsProportionsCentredInAnyWindow) {
  struct Case {
    int w, h;
    SDL_Rect expected;
  };
  const Case cases[] = {{540, 960, {0, 0, 540, 960}},       // as designed
                        {1080, 1920, {0, 0, 1080, 1920}},   // the same shape, larger
                        {1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
                        {540, 1200, {0, 120, 540, 960}},    // taller: bars above and below
                        {1, 1, {0, 0, 1, 1}},               // never empty
                        {0, -5, {0, 0, 1, 1}}};             // nonsense sizes read as one pixel
  for (const Case& c : cases) {
    const SDL_Rect r = app::PortraitViewport(c.w, c.h, 540, 960);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
  }
}

// Fields of the wrong type or beyond their range are damage, never an uncaught exception.
TEST_F(InputScriptTest, FieldsThatDoNotFitAreDamageNotACrash) {
  const char* lines[] = {R"({"frame": "ten", "down": true})",
                         R"({"frame": 1, "down": "yes"})",
                         R"({"frame": 1, "x": "left"})",
                         R"({"frame": 1e300})",
                         R"({"frame": -1})",
                         R"({"frame": 18446744073709551615})",
                         R"({"frame": 1, "y": 1e300})",
                         R"([1, 2])"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const auto path = dataDir() / "bad.jsonl";
    std::ofstream(path, std::ios::trunc) << R"({"frame": 0, "down": false, "x": 1, "y": 2})"
                                         << "\n"
                                         << line << "\n";
    log().ClearCaptured();
    app::InputScript replay;
    EXPECT_FALSE(replay.Load(path));
    EXPECT_TRUE(log().Contains("damaged at line 2", LogLevel::Error));
    EXPECT_EQ(replay.Samples().size(), 1u);
  }
  app::InputScript folder;
  EXPECT_FALSE(folder.Load(dataDir()));
  EXPECT_TRUE(log().Contains("not a regular file", LogLevel::Error));
}

// The command line: what cannot be run is refused with a message and exit code 2, not run as
// zero frames (an undefined conversion) or as an empty replay.
TEST_F(InputScriptTest, HostRefusesArgumentsItCannotRun) {
  const std::string data = (dataDir() / "data").string();
  const std::string badScript = (dataDir() / "bad.jsonl").string();
  std::ofstream(badScript) << R"({"frame": "ten"})"
                           << "\n";
  const std::vector<std::vector<std::string>> cases = {
      {"--seconds", "inf"},
      {"--seconds", "1e300"},
      {"--seconds", "nan"},
      {"--seconds=-5"},
      {"--seconds", "0"},
      {"--replay", dataDir().string()},
      {"--replay", data + "/none"},
      {"--replay", badScript},
      {"--dev-window", "lighthouse"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"tidewatch", "--headless", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    SCOPED_TRACE(args.back());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int rc = app::HostMain(static_cast<int>(argv.size()), argv.data());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    EXPECT_NE(err.find("error: --"), std::string::npos) << err;
  }
}

class HostOnTheBeach : public testing::BeachFixture {};

TEST_F(HostOnTheBeach, SummaryCountsTripsStatesAndTheDrowningTime) {
  LoadBeach(/*drownTest=*/true);
  app::RunSummary summary(engine());
  StepSeconds(45);
  const auto& c = summary.GetCounts();
  EXPECT_GE(c.holidayMakersSeen, 14);
  EXPECT_GT(c.tripsToSea + c.tripsToBeach, 0);
  double total = 0;
  for (double s : c.secondsInState) total += s;
  EXPECT_NEAR(total, 45.0 * c.holidayMakersSeen, 45.0 * 2) << "every holiday-maker's time is counted once";
  EXPECT_GE(c.drowningsStarted, 1);
  ASSERT_GE(c.drowningToDrownedCount, 1) << "the drown test's swimmer drowned";
  EXPECT_NEAR(c.drowningToDrownedMin, 30.0, 0.1) << "after the holiday-makers' drowning time";
  EXPECT_NEAR(c.lifeguardSecondsOnLand, 45.0, 0.1) << "nobody steered";
}

TEST_F(HostOnTheBeach, SummaryFollowsTheHolidayMakersThroughLoadsAndDepartures) {
  LoadBeach();
  app::RunSummary summary(engine());
  const auto& c = summary.GetCounts();
  auto secondsCounted = [&] {
    double total = 0;
    for (double s : c.secondsInState) total += s;
    return total;
  };
  StepSeconds(1);
  EXPECT_EQ(c.holidayMakersSeen, 14);
  EXPECT_NEAR(secondsCounted(), 14.0, 0.5);

  // A new beach: fourteen new holiday-makers, and the old ones are no longer counted.
  engine().scenes().LoadSceneNow(content::kGameSceneIndex);
  StepSeconds(1);
  EXPECT_EQ(c.holidayMakersSeen, 28);
  EXPECT_NEAR(secondsCounted(), 28.0, 0.5);

  // Two go, one is switched off: eleven are counted from then on.
  std::vector<NPCController*> npcs;
  scene().FindObjectsOfType(npcs);
  ASSERT_EQ(npcs.size(), 14u);
  scene().Destroy(npcs[0]->gameObject());
  scene().Destroy(npcs[1]->gameObject());
  npcs[2]->gameObject().SetActive(false);
  Step();
  const double before = secondsCounted();
  StepSeconds(1);
  EXPECT_NEAR(secondsCounted() - before, 11.0, 0.3);
  npcs[2]->gameObject().SetActive(true);
  StepSeconds(1);
  EXPECT_NEAR(secondsCounted() - before, 23.0, 0.5);
  EXPECT_EQ(c.holidayMakersSeen, 28);
}

// The longest stretch of game time with no rescue, no coin and no payment: from the start of the
// run, between two of them, and up to now.
TEST_F(HostOnTheBeach, SummaryTellsTheLongestStretchWithNoRescueCoinOrPayment) {
  LoadBeach();
  app::RunSummary summary(engine());
  const double start = engine().time().TimeSinceStart();
  StepSeconds(20);
  EXPECT_NEAR(summary.LongestIdleSeconds(), start + 20, 0.1) << "nobody steers: nothing happens";
  MoneyGlobalController::AddMoney(10, "a coin");
  StepSeconds(5);
  MoneyGlobalController::SpendAnyMoney(5, "a payment");
  StepSeconds(10);
  EXPECT_NEAR(summary.LongestIdleSeconds(), start + 20, 0.1);
  StepSeconds(25);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_NEAR(json["longest_idle_seconds"].get<double>(), 35, 0.1) << "the stretch still running counts";
}

TEST_F(HostOnTheBeach, AutopilotPressesPlayThenSwimsToASwimmerInTroubleAndTakesIt) {
  LoadBeach(/*drownTest=*/true);
  engine().scenes().LoadSceneNow(content::kStartSceneIndex);
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  StepSeconds(2);
  ASSERT_EQ(engine().scenes().ActiveSceneIndex(), content::kGameSceneIndex);
  // The drown test starts a swimmer drowning at the beach's first frame.
  int saved = 0;
  auto savedSub = DrownedAgent::OnAnyNPCSavedOnBeach.Subscribe([&](bool) { ++saved; });
  bool taken = false;
  for (int i = 0; i < 30 * 60 && !taken; ++i) {
    Step();
    taken = DrownedStackController::Count() > 0 || saved > 0;
  }
  EXPECT_TRUE(taken) << "the autopilot reached the swimmer and took it";
  for (int i = 0; i < 30 * 60 && saved == 0; ++i) Step();
  EXPECT_GE(saved, 1) << "and brought it ashore";
}

// Ten minutes of the autopilot on the shipped beach: the rescue loop saves swimmers and earns
// money and spends it, as the run's JSON summary tells.
TEST_F(HostOnTheBeach, TenMinutesOfTheAutopilotSaveSwimmersAndEarnMoney) {
  LoadBeach();
  UseFullPressure();  // several drown at once
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  StepSeconds(600);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_NEAR(json["seconds"].get<double>(), 600, 0.1);
  EXPECT_EQ(json["seed"].get<int>(), 1);
  EXPECT_GE(json["saved"].get<int>(), 10);
  EXPECT_GT(json["money_earned"].get<int>(), 0);
  EXPECT_GT(json["coins_collected"].get<int>(), 0);
  EXPECT_EQ(json["wallet"].get<int>(), json["money_earned"].get<int>() - json["money_spent"].get<int>());
  EXPECT_GE(json["saved"].get<int>(), json["reanimated"].get<int>());
  // It spends as a player would: on the sites first (the shop waits while any of the open zones'
  // sites wants money; see AutopilotBuilds for the shop).
  EXPECT_GT(json["money_spent"].get<int>(), 0);
  EXPECT_GE(json["sites_built"].get<int>(), 4);
  // The autopilot answers shark attacks as any rescue: every attack but one still running is over.
  const int attacks = json["shark_attacks"].get<int>();
  EXPECT_GE(attacks, 1);
  EXPECT_GE(json["saved_from_shark"].get<int>(), attacks - 1);
  for (const char* field : {"lost", "money_spent", "rescue_seconds_mean"}) EXPECT_TRUE(json.contains(field)) << field;
  // A player past the tutorial: all its stages, none of them in this run.
  EXPECT_EQ(json["tutorial_stages"].get<int>(), 5);
  EXPECT_EQ(json["tutorial_seconds"].get<double>(), 0);
  // Heard and felt: each coin collected rings and taps at least once.
  EXPECT_GE(json["sounds_played"].get<int>(), json["coins_collected"].get<int>());
  EXPECT_GE(json["haptics"].get<int>(), json["coins_collected"].get<int>());
}

}  // namespace
}  // namespace tw
