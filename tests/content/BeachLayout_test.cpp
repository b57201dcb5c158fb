#include <gtest/gtest.h>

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
  auto layout = content::BeachLayout::Load(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/scenes/beach.json");
  ASSERT_TRUE(layout.has_value());
  EXPECT_GE(layout->npcs.size(), 12u);
  EXPECT_FALSE(layout->props.empty());
  int zones = 0;
  for (auto& a : layout->mapAreas) zones = std::max(zones, a.zone + 1);
  EXPECT_GE(zones, 4);
  // Sand stands clear above a holiday-maker's in-water height, the open sea well below the swim height.
  EXPECT_GT(layout->terrain.HeightAt(0, -30), 1.5f);
  EXPECT_LT(layout->terrain.HeightAt(0, 40), layout->swimYPosition);
}

TEST_F(BeachLayoutTest, DamagedLayoutsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  } cases[] = {
      {"not JSON", "{ \"mapAreas\": [", "not valid JSON"},
      {"not an object", "[1, 2, 3]", "not valid JSON"},
      {"a field of the wrong type", "{ \"lifeguard\": { \"slowYPosition\": \"high\" } }", "wrong type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().ClearCaptured();
    EXPECT_FALSE(content::BeachLayout::Parse(c.text, "test.json").has_value());
    EXPECT_TRUE(log().Contains(c.logged, LogLevel::Error));
  }
}

TEST_F(BeachLayoutTest, AMissingLayoutFallsBackToTheBuiltInBeach) {
  engine().Service<Resources>().SetRoot(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/resources");
  content::BeachSceneOptions options;
  options.layoutPath = dataDir() / "no-such-beach.json";
  scene().Assemble([&] { content::BuildBeachScene(scene(), options); });
  Step(2);
  EXPECT_TRUE(log().Contains("Beach layout not found", LogLevel::Error));
  EXPECT_TRUE(log().Contains("built-in beach", LogLevel::Warning));
  EXPECT_NE(scene().FindWithTag("Player"), nullptr);
  std::vector<NPCController*> npcs;
  scene().FindObjectsOfType(npcs);
  EXPECT_FALSE(npcs.empty());
  ASSERT_NE(MapManager::Instance(), nullptr);
  EXPECT_FALSE(MapManager::Instance()->OpenWaterAreasList().empty());
}

}  // namespace
}  // namespace tw
