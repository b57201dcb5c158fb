#include <gtest/gtest.h>

#include "content/BeachEdges.h"
#include "content/BeachGround.h"
#include "content/BeachLayout.h"
#include "content/BeachTemplates.h"
#include "platform/presentation/GroundTexture.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using content::GroundPainter;
using content::GroundRect;

content::BeachLayout ShippedBeach() {
  auto layout = content::BeachLayout::Load(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/scenes/beach.json");
  EXPECT_TRUE(layout.has_value());
  return layout ? *layout : content::BeachLayout::BuiltIn();
}

TEST(BeachGround, TheIslandEndsInTheSeaOnEverySideAndTheMapAreasKeepTheirGround) {
  const content::BeachLayout b = ShippedBeach();
  const auto& t = b.terrain;
  // Past the east, west and south shores lies water as deep as swimming needs.
  for (Vec2 sea : {Vec2{t.originX + 8, -40}, Vec2{t.originX + t.sizeX - 8, -40}, Vec2{0, t.originZ + 8},
                   Vec2{t.originX + 8, t.originZ + 8}})
    EXPECT_LT(t.HeightAt(sea.x, sea.y), b.swimYPosition) << sea.x << ", " << sea.y;
  // The new shores leave the map areas' ground as it was: the island's edge lies beyond them.
  content::TerrainLayout mainShoreOnly = t;
  mainShoreOnly.islandHalfWidth = 0;
  for (const auto& a : b.mapAreas) {
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
      const float x = a.center.x + corner.x * a.halfSize.x, z = a.center.z + corner.y * a.halfSize.y;
      const float before = mainShoreOnly.HeightAt(x, z), now = t.HeightAt(x, z);
      if (before > 1.2f) {
        EXPECT_GT(now, 1.2f) << a.name << ": sand stays sand";
      }
      if (before < 0.0f) {
        EXPECT_LT(now, 0.0f) << a.name << ": water stays water";
      }
    }
  }
}

TEST(BeachGround, TheShoreIsNotAStraightLine) {
  const content::BeachLayout b = ShippedBeach();
  // Along 30 units of the main shore the water line wanders by more than a unit.
  float lowest = 1e9f, highest = -1e9f;
  for (float x = -15; x <= 15; x += 0.5f) {
    float z = -30;
    while (b.terrain.HeightAt(x, z) > 0.8f && z < 40) z += 0.05f;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_GT(highest - lowest, 1.0f);
}

class BeachGroundPaint : public testing::GameTest {};

TEST_F(BeachGroundPaint, ThePictureReachesPastEverythingTheCameraCanSee) {
  const content::BeachLayout b = ShippedBeach();
  GroundTexture texture;
  GroundPainter(b.terrain).Paint(texture, {});
  // The lifeguard stops five units inside the heightfield; the camera sees its half-size, the
  // screen's half-width and the look-ahead beyond that.
  const float seenX = b.cameraOrthographicSize * 540.0f / 960.0f + b.cameraMaxLead + 1;
  const float seenZ = b.cameraOrthographicSize + b.cameraMaxLead + 1;
  EXPECT_LE(texture.minCorner.x, b.terrain.originX + 5 - seenX);
  EXPECT_GE(texture.maxCorner.x, b.terrain.originX + b.terrain.sizeX - 5 + seenX);
  EXPECT_LE(texture.minCorner.y, b.terrain.originZ + 5 - seenZ);
  EXPECT_GE(texture.maxCorner.y, b.terrain.originZ + b.terrain.sizeZ - 5 + seenZ);
}

TEST_F(BeachGroundPaint, OverlappingClosedZonesAreGreyedOnceNotDarkerWhereTheyMeet) {
  content::TerrainLayout flat;
  flat.originX = flat.originZ = -10;
  flat.sizeX = flat.sizeZ = 20;
  flat.paintMargin = 0;
  flat.profile = {{-100, 2}, {100, 2}};
  GroundTexture open, one, both;
  GroundPainter painter(flat);
  painter.Paint(open, {});
  const GroundRect left{{-10, -10}, {2, 10}}, right{{-2, -10}, {10, 10}};
  painter.Paint(one, {left});
  painter.Paint(both, {left, right});
  // A pixel under both rectangles is painted exactly as a pixel under one.
  const int w = open.Width(), h = open.Height();
  const int x = w / 2, y = h / 2;  // world (0, 0): inside both
  const Color once = one.Pixels()[static_cast<size_t>(y) * w + x];
  EXPECT_EQ(both.Pixels()[static_cast<size_t>(y) * w + x], once);
  EXPECT_NE(once, open.Pixels()[static_cast<size_t>(y) * w + x]) << "closed ground is greyed";
  // Outside every rectangle the ground keeps its colour.
  GroundTexture farOnly;
  painter.Paint(farOnly, {GroundRect{{8, 8}, {10, 10}}});
  EXPECT_EQ(farOnly.Pixels()[static_cast<size_t>(y) * w + x], open.Pixels()[static_cast<size_t>(y) * w + x]);
}

TEST(BeachGround, ALockedRectangleRunsOnToTheWorldsEdgeWhereNoAreaLiesBeyondIt) {
  // Two areas side by side: each reaches the world's edge on the three sides with nothing beyond.
  std::vector<content::AreaLayout> areas = {{"a", "Ground", 1, {-12.5f, 0, 0}, {12.5f, 12.5f}},
                                            {"b", "Ground", 1, {12.5f, 0, 0}, {12.5f, 12.5f}}};
  const auto rects = content::LockedRects(areas, {-100, -100}, {100, 100});
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].min.x, -100);
  EXPECT_LT(rects[0].max.x, 15.0f) << "towards its neighbour it only covers the gap";
  EXPECT_GT(rects[0].max.x, 0.0f);
  EXPECT_EQ(rects[0].min.y, -100);
  EXPECT_EQ(rects[0].max.y, 100);
  EXPECT_EQ(rects[1].max.x, 100);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

class SwimmerTemplates : public testing::GameTest {};

TEST_F(SwimmerTemplates, LayoutsWithTheOldSwimmerNamesStillFindTheirTemplates) {
  const content::BeachTemplates t = content::BeachTemplates::Make({}, {});
  ASSERT_NE(t.Tourist("Tourist_Violet"), nullptr);
  EXPECT_EQ(t.Tourist("Tourist_Coral"), t.Tourist("Tourist_Violet"));
  EXPECT_EQ(t.Tourist("Tourist_Sun"), t.Tourist("Tourist_Green"));
  EXPECT_EQ(t.Tourist("Tourist_Nobody"), nullptr);
}

}  // namespace
}  // namespace tw
