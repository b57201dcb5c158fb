#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace tw {
namespace {

namespace fs = std::filesystem;

// The showers take 90 s of the wall clock to build. A headless run of ten minutes lasts a second or
// two of real time, so unless the run's wall clock follows its simulated time the showers the
// autopilot pays for would still stand half built at the end, and no headless run would ever see
// a timed building finish.
TEST(HeadlessClock, ATimedBuildingPaidEarlyInTheRunIsFinishedByItsEnd) {
  const fs::path dir = fs::temp_directory_path() /
                       ("tidewatch-clock-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  const std::string command = std::string("'") + TIDEWATCH_BINARY +
                              "' --headless --autopilot --seconds 600 --seed 1 --data-dir '" + dir.string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "BuildingsList.json");
  const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(saved.is_object());
  bool found = false;
  for (const auto& state : saved["buildingsStateList"]) {
    if (state["uniqueID"] != "Showers_0") continue;
    found = true;
    EXPECT_NE(state["buildingStartedTime"].get<long long>(), 0) << "the showers were never paid for";
    EXPECT_TRUE(state["isBuilded"].get<bool>());
  }
  EXPECT_TRUE(found);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tw
