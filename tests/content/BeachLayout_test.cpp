/*
 * Checks how the beach layout is read from JSON and what the game does when it cannot be used.
 * Parse and Load answer a bad layout with an empty optional and an error line that names the
 * cause, so the refusal cases check both halves. The inputs range from the asset in the source
 * tree, through damaged or out-of-range text, to paths that are no plain file. The last two tests
 * build a whole scene, where an unusable layout must still end in a beach with a player.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <vector>

#include "buildings/MapManager.h"
#include "content/BeachLayout.h"
#include "content/BeachScene.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "population/NPCController.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class BeachLayoutTest : public testing::GameTest {};

TEST_F(BeachLayoutTest, TheShippedBeachReadsWhole) {
  // The path starts at the source directory, so this reads the asset itself, whatever directory
  // the test runs in.
  auto layout = content::BeachLayout::Load(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/scenes/beach.json");
  ASSERT_TRUE(layout.has_value());
  EXPECT_GE(layout->npcs.size(), 12u);
  EXPECT_FALSE(layout->props.empty());
  int zones = 0;
  // Zones are numbered from 0, so the highest number plus one serves as the count: a highest zone
  // of 3 gives 4. An empty area list leaves 0 and fails the check below.
  for (auto& a : layout->mapAreas) zones = std::max(zones, a.zone + 1);
  EXPECT_GE(zones, 4);
  // Sand stands clear above a holiday-maker's in-water height, the open sea well below the swim height.
  EXPECT_GT(layout->terrain.HeightAt(0, -30), 1.5f);
  EXPECT_LT(layout->terrain.HeightAt(0, 40), layout->swimYPosition);
}

TEST_F(BeachLayoutTest, DamagedLayoutsAreRefusedWithAReason) {
  // A null text marks the one case whose input is built in the loop. The logged field is the part
  // of the error line that must appear, so a case cannot pass by being refused for another reason.
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  } cases[] = {
      {"not JSON", "{ \"mapAreas\": [", "not valid JSON"},
      {"not an object", "[1, 2, 3]", "not valid JSON"},
      {"a field of the wrong type", "{ \"lifeguard\": { \"slowYPosition\": \"high\" } }", "wrong type"},
      // Numbers beyond their field: no narrowing, no undefined conversions, no unbounded work.
      {"a tiny terrain cell", R"({"terrain":{"cellSize":0.001}})", "field \"terrain.cellSize\" 0.001 is outside"},
      {"a huge terrain", R"({"terrain":{"sizeX":1e6}})", "field \"terrain.sizeX\""},
      {"too many cells", R"({"terrain":{"sizeX":1000,"cellSize":0.5}})", "cells across, more than"},
      {"a coin pool of INT_MAX", R"({"coins":{"prespawnAmount":2147483647}})", "field \"coins.prespawnAmount\""},
      {"a flight pool past int", R"({"spendingFlights":{"prespawnAmount":1e20}})",
       "field \"spendingFlights.prespawnAmount\""},
      {"a zone past int", R"({"mapAreas":[{"zone":99999999999}]})", "field \"mapAreas[0].zone\""},
      {"a position beyond float", R"({"npcs":[{"position":[0,1e300,0]}]})", "field \"npcs[0].position[1]\""},
      {"a camera of size 0", R"({"camera":{"orthographicSize":0}})", "field \"camera.orthographicSize\""},
      {"a profile that turns back", R"({"terrain":{"profile":[[0,1],[0,2]]}})", "field \"terrain.profile[1]\""},
      {"nesting 20000 deep", nullptr, "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an error line from an earlier case could satisfy the check of a later one with
    // the same words.
    log().ClearCaptured();
    // As many closing brackets as opening ones: the text is well-formed JSON, and only its depth
    // gives a reason to refuse it.
    const std::string deep = "{\"mapAreas\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    EXPECT_FALSE(content::BeachLayout::Parse(c.text ? c.text : deep, "test.json").has_value());
    EXPECT_TRUE(log().Contains(c.logged, LogLevel::Error));
  }
}

TEST_F(BeachLayoutTest, TooManyHolidayMakersAreRefused) {
  std::string text = R"({"npcs":[)";
  // The bound is inclusive, so the list gets kMaxNpcs + 1 entries, just one too many. The comma
  // goes before every entry but the first.
  for (size_t i = 0; i <= content::BeachLayout::kMaxNpcs; ++i)
    text += std::string(i ? "," : "") + R"({"template":"A"})";
  text += "]}";
  EXPECT_FALSE(content::BeachLayout::Parse(text, "test.json").has_value());
  const size_t max = content::BeachLayout::kMaxNpcs;
  EXPECT_TRUE(log().Contains(
      "field \"npcs\" has " + std::to_string(max + 1) + " entries, more than " + std::to_string(max), LogLevel::Error));
}

// A layout that is not a plain file is refused at once with what is wrong: a FIFO used to block
// start-up for ever, a link to /dev/zero to read until memory ran out.
TEST_F(BeachLayoutTest, LayoutsThatAreNotPlainFilesAreRefusedWithTheReason) {
  // Asserted, since without the FIFO the first case would meet a missing file instead of the wrong
  // kind of file.
  ASSERT_EQ(::mkfifo((dataDir() / "fifo.json").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dataDir() / "zero.json");
  std::filesystem::create_directory(dataDir() / "folder.json");
  {
    std::ofstream big(dataDir() / "big.json", std::ios::binary);
    // Seeking to the limit and writing one byte there gives a file of kMaxFileBytes + 1 bytes, one
    // over the limit, without writing the bytes before it. The enclosing block closes the stream,
    // so the full size is on disk before Load looks at it.
    big.seekp(static_cast<std::streamoff>(content::BeachLayout::kMaxFileBytes));
    big.put('x');
  }
  struct Case {
    const char* name;
    const char* logged;
  } cases[] = {{"fifo.json", "not a regular file"},
               {"zero.json", "not a regular file"},
               {"folder.json", "not a regular file"},
               {"big.json", "larger than"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().ClearCaptured();
    EXPECT_FALSE(content::BeachLayout::Load(dataDir() / c.name).has_value());
    EXPECT_TRUE(log().Contains(c.logged, LogLevel::Error));
    // These paths exist, so the message must not send the reader looking for a missing file.
    EXPECT_FALSE(log().Contains("not found"));
  }
  // Skipping leaves the test here, so the permission check has to stay last: the cases above have
  // run by then, even for root.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads";
  auto locked = dataDir() / "locked.json";
  // The temporary stream is closed at the end of this statement, so the text is written before the
  // permissions are taken away.
  std::ofstream(locked) << "{}";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  log().ClearCaptured();
  EXPECT_FALSE(content::BeachLayout::Load(locked).has_value());
  EXPECT_TRUE(log().Contains("no permission", LogLevel::Error));
}

TEST_F(BeachLayoutTest, ALayoutBeyondTheLimitsGivesTheBuiltInBeach) {
  engine().Service<Resources>().SetRoot(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/resources");
  content::BeachSceneOptions options;
  options.layoutPath = dataDir() / "beach.json";
  // Both fields are out of range; the log check below expects the terrain one to be named.
  std::ofstream(options.layoutPath) << R"({"terrain":{"cellSize":0.001},"coins":{"prespawnAmount":2147483647}})";
  scene().Assemble([&] { content::BuildBeachScene(scene(), options); });
  Step(2);
  EXPECT_TRUE(log().Contains("refused: field \"terrain.cellSize\"", LogLevel::Error));
  // The refusal is an error and the fallback a warning, so each line is checked at its own level.
  EXPECT_TRUE(log().Contains("built-in beach", LogLevel::Warning));
  EXPECT_NE(scene().FindWithTag("Player"), nullptr);
}

TEST_F(BeachLayoutTest, AMissingLayoutFallsBackToTheBuiltInBeach) {
  engine().Service<Resources>().SetRoot(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/resources");
  content::BeachSceneOptions options;
  // Nothing creates this file, so the layout is missing rather than damaged and the log must say
  // so.
  options.layoutPath = dataDir() / "no-such-beach.json";
  scene().Assemble([&] { content::BuildBeachScene(scene(), options); });
  Step(2);
  EXPECT_TRUE(log().Contains("Beach layout not found", LogLevel::Error));
  EXPECT_TRUE(log().Contains("built-in beach", LogLevel::Warning));
  EXPECT_NE(scene().FindWithTag("Player"), nullptr);
  std::vector<NPCController*> npcs;
  scene().FindObjectsOfType(npcs);
  // The fallback has to be a working beach and not just an empty scene: it needs holiday-makers
  // and open water as well as the player.
  EXPECT_FALSE(npcs.empty());
  ASSERT_NE(MapManager::Instance(), nullptr);
  EXPECT_FALSE(MapManager::Instance()->OpenWaterAreasList().empty());
}

}  // namespace
}  // namespace tw
