/*
 * Checks that a run's fingerprint covers the state of the scene and that runs with equal seed and
 * input print equal fingerprints. One test calls HashRun on a small scene and alters one thing at
 * a time. The host tests compare the lines that --hash-every prints, first by calling HostMain in
 * this process, then by starting the built binary as child processes. Compared runs each get a
 * data directory of their own, so that none starts from what another has saved.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostMain.h"
#include "app/RunHash.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/StateHash.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// A component of a later feature: its state reaches the fingerprint once it overrides HashState.
class Counter : public Component {
 public:
  int count = 0;
  void HashState(StateHash& hash) const override { hash.Add(count); }
};

class RunHashTest : public testing::EngineTest {};

TEST_F(RunHashTest, EveryObjectActiveOrNotAndEveryComponentsStateIsInTheFingerprint) {
  GameObject& pooled = scene().CreateObject("Pooled");
  Counter& counter = scene().CreateObject("Counter").AddComponent<Counter>();
  // Switched off before the baseline is taken, so the move and the turn below are made to an
  // inactive object and must still show in the fingerprint.
  pooled.SetActive(false);
  Step();
  const uint64_t start = app::HashRun(engine());
  EXPECT_EQ(app::HashRun(engine()), start) << "hashing changes nothing";

  struct Change {
    const char* what;
    // An empty undo marks a change that cannot be taken back, such as a number drawn from the
    // random generator.
    std::function<void()> apply, undo;
  };
  const Change changes[] = {
      {"an inactive object moves",
       [&] {
         // A move this small would be lost if positions were rounded before hashing, so it pins
         // the fingerprint to the exact value.
         pooled.transform().SetPosition({0, 0, 1e-6f});
       },
       [&] { pooled.transform().SetPosition({}); }},
      {"an object turns", [&] { pooled.transform().SetRotation(Quat::Euler(0, 1, 0)); },
       [&] { pooled.transform().SetRotation({}); }},
      {"an object wakes", [&] { pooled.SetActive(true); }, [&] { pooled.SetActive(false); }},
      {"a component's state", [&] { counter.count = 1; }, [&] { counter.count = 0; }},
      {"a component is switched off", [&] { counter.SetEnabled(false); }, [&] { counter.SetEnabled(true); }},
      {"a random number is drawn", [&] { engine().random().Value(); }, nullptr},
  };
  // The fingerprint each undo must return to. It moves on only after a change without an undo.
  uint64_t before = start;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const uint64_t changed = app::HashRun(engine());
    EXPECT_NE(changed, before);
    if (c.undo) {
      c.undo();
      EXPECT_EQ(app::HashRun(engine()), before) << "the fingerprint is of the state, not of its history";
    } else {
      before = changed;
    }
  }
}

// The headless host's own --hash-every lines, for two runs and a replay of the first.
std::vector<std::string> HashLines(std::vector<std::string> args) {
  // HostMain expects the program's name as its first argument, as main does.
  args.insert(args.begin(), "tidewatch");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or shrink from here until
  // HostMain returns.
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  const int rc = app::HostMain(static_cast<int>(argv.size()), argv.data());
  std::istringstream out(::testing::internal::GetCapturedStdout());
  EXPECT_EQ(rc, 0);
  std::vector<std::string> lines;
  // Only lines that begin with "hash " are kept; whatever else the host prints may differ between
  // runs without failing a comparison.
  for (std::string line; std::getline(out, line);)
    if (line.rfind("hash ", 0) == 0) lines.push_back(line);
  return lines;
}

TEST(HeadlessHost, RecordedRunsReplayToTheSameFingerprintsThroughTheCommandLine) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tidewatch-host-hash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  struct Case {
    const char* name;
    std::vector<std::string> start;
  };
  // From the title screen the autopilot taps Play; the replay starts on the title screen too.
  const Case cases[] = {{"on the beach", {}}, {"from the title screen", {"--scene", "0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same folder, so it is emptied first; otherwise the second case would
    // start from the data directories of the first.
    std::filesystem::remove_all(folder);
    const std::string recording = (folder / "run.jsonl").string();
    // Six seconds at 60 frames a second are 360 frames, and one hash line every 60 frames gives
    // the 6 lines asserted below.
    std::vector<std::string> common{"--headless",   "--seconds",    "6", "--seed", "3",
                                    "--drown-test", "--hash-every", "60"};
    auto with = [&](std::vector<std::string> more, const char* dataDir) {
      more.insert(more.begin(), common.begin(), common.end());
      more.push_back("--data-dir");
      more.push_back((folder / dataDir).string());
      return more;
    };
    std::vector<std::string> recorded{"--autopilot", "--record", recording};
    recorded.insert(recorded.end(), c.start.begin(), c.start.end());
    std::vector<std::string> again{"--autopilot"};
    again.insert(again.end(), c.start.begin(), c.start.end());
    const auto first = HashLines(with(recorded, "a"));
    const auto second = HashLines(with(again, "b"));
    // The replay gets neither --autopilot nor --scene: its input and the scene it starts in have
    // to come from the recording.
    const auto replayed = HashLines(with({"--replay", recording}, "c"));
    // Without this check, two runs that printed no hash lines would compare as equal.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, replayed);
  }
  std::filesystem::remove_all(folder);
}

// Two processes lay out their memory differently (address-space randomisation), so a run that
// depends on an address or on memory it never set parts from its twin here.
// `style` is the autopilot's (a bare --autopilot when empty).
std::vector<std::string> HashLinesOfProcess(const std::filesystem::path& dataDir, const std::string& style = "") {
  // The style goes in unquoted, so an empty one leaves a bare --autopilot. Twenty seconds with a
  // line every 60 frames make the 20 lines the callers expect.
  const std::string command =
      std::string("'") + TIDEWATCH_BINARY + "' --headless --autopilot " + style +
      " --drown-test --seconds 20 --seed 5 --hash-every 60 --data-dir '" + dataDir.string() + "' 2>/dev/null";
  std::vector<std::string> lines;
  FILE* out = popen(command.c_str(), "r");
  // The empty list returned here fails the callers' check for 20 lines, so a process that did not
  // start cannot pass as a match.
  if (!out) return lines;
  char buffer[256];
  // fgets keeps the newline and returns at most 255 characters, so the rest of a longer line would
  // arrive as a piece without the prefix and be dropped.
  while (std::fgets(buffer, sizeof buffer, out))
    if (std::string line = buffer; line.rfind("hash ", 0) == 0) lines.push_back(line);
  // pclose waits for the child and returns its status, which is 0 only if it exited normally with
  // code 0.
  EXPECT_EQ(pclose(out), 0);
  return lines;
}

TEST(HeadlessHost, TwoProcessesWithTheSameSeedAndInputRunTheSame) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tidewatch-host-twins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  const auto first = HashLinesOfProcess(folder / "a");
  const auto second = HashLinesOfProcess(folder / "b");
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(first, second);
  std::filesystem::remove_all(folder);
}

// The novice's reaction time and wander come from the run's clock and seed alone: its twin plays
// the same, and it does not play as the expert.
TEST(HeadlessHost, TheNoviceAutopilotRunsTheSameTwiceAndUnlikeTheExpert) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tidewatch-novice-twins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  const auto first = HashLinesOfProcess(folder / "a", "novice");
  const auto second = HashLinesOfProcess(folder / "b", "novice");
  // The expert run has the same seed and length, so a host that ignored the style would pass the
  // twin check but fail the last one.
  const auto expert = HashLinesOfProcess(folder / "c", "expert");
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, expert);
  std::filesystem::remove_all(folder);
}

TEST(HeadlessHost, AnUnknownAutopilotStyleIsRefused) {
  const std::string command = std::string("'") + TIDEWATCH_BINARY +
                              "' --headless --autopilot daredevil --seconds 1 --data-dir '" +
                              (std::filesystem::temp_directory_path() / "tidewatch-no-style").string() + "' 2>&1";
  // The command sends stderr into the pipe as well, so the refusal is found whichever stream it is
  // written to.
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  EXPECT_NE(pclose(out), 0);
  EXPECT_NE(text.find("daredevil"), std::string::npos) << text;
}

}  // namespace
}  // namespace tw
