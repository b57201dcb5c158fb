#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A short headless run of the real binary; its summary, or null when it failed.
nlohmann::json RunHeadless(const fs::path& dataDir, const std::string& extra) {
  const fs::path summary = dataDir / "summary.json";
  const std::string command = std::string("TIDEWATCH_ANALYTICS_KEY=tw-key-5d1c0a '") + TIDEWATCH_BINARY +
                              "' --headless --autopilot --seconds 30 --seed 3 --data-dir '" + dataDir.string() +
                              "' --summary-json '" + summary.string() + "' " + extra + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  return nlohmann::json::parse(Read(summary), nullptr, false);
}

// The flag decides whether the analytics files are written at all; either way the statistics
// are saved and the run ends as a player leaving, with its reminders. The key from the
// environment reaches no file.
TEST(HeadlessTelemetry, TheFlagTurnsTheAnalyticsOffAndTheKeyNeverReachesAFile) {
  const fs::path folder = fs::temp_directory_path() /
                          ("tidewatch-telemetry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(folder);
  const struct {
    const char* flag;
    bool sending;
  } cases[] = {{"", true}, {"--telemetry on", true}, {"--telemetry off", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    const fs::path dir = folder / (c.sending ? (c.flag[0] ? "on" : "default") : "off");
    const nlohmann::json summary = RunHeadless(dir, c.flag);
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["events_sent"].get<int>() > 0, c.sending);
    EXPECT_GT(summary["reminders_scheduled"].get<int>(), 0);
    EXPECT_EQ(fs::exists(dir / "analytics_user.jsonl"), c.sending);
    EXPECT_EQ(fs::exists(dir / "analytics_events.jsonl"), c.sending);
    EXPECT_TRUE(fs::exists(dir / "Statistics.json"));
    EXPECT_TRUE(fs::exists(dir / "notifications.jsonl"));
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) {
        EXPECT_EQ(Read(entry.path()).find("tw-key-5d1c0a"), std::string::npos) << entry.path();
      }
  }
  EXPECT_EQ(std::system((std::string("'") + TIDEWATCH_BINARY + "' --telemetry maybe >/dev/null 2>&1").c_str()) == 0,
            false)
      << "a value other than on or off is refused";
  fs::remove_all(folder);
}

// A run begins as a return to the game: the reminders the last run scheduled as it ended are
// cancelled at the start of the next, before it schedules its own.
TEST(HeadlessTelemetry, EachRunStartsByCancellingTheRemindersOfTheLastOne) {
  const fs::path dir = fs::temp_directory_path() /
                       ("tidewatch-reminders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(RunHeadless(dir, "").is_object()) << "run " << run;
  // Each run registers its channel as it starts; what follows is that run's.
  std::vector<std::vector<std::string>> runs;
  std::istringstream lines(Read(dir / "notifications.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(record.is_object()) << line;
    const std::string type = record.value("type", "");
    if (type == "channel") runs.emplace_back();
    ASSERT_FALSE(runs.empty()) << "a record before the first channel: " << line;
    runs.back().push_back(type);
  }
  ASSERT_EQ(runs.size(), 2u);
  for (const auto& types : runs) {
    const auto cancel = std::find(types.begin(), types.end(), "cancel_all");
    const auto schedule = std::find(types.begin(), types.end(), "schedule");
    EXPECT_NE(schedule, types.end()) << "the run ends as a player leaving, with reminders";
    EXPECT_LT(cancel, schedule) << "the start cancels before the end schedules";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tw
