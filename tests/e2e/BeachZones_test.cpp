#include <gtest/gtest.h>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "platform/presentation/ShapeRenderer.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class BeachZones : public testing::BeachFixture {};

TEST_F(BeachZones, OnlyZoneZeroIsOpenAtFirstAndClosedZonesAreShaded) {
  LoadBeach();
  Step(2);
  MapManager* map = MapManager::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->LastOpenZone(), 0);
  EXPECT_GE(map->MapZonesList().size(), 4u);
  EXPECT_TRUE(map->HasClosedZones());
  int open = 0, closed = 0;
  for (const auto& ref : map->MapAreasList()) {
    const MapArea* area = ref.Get();
    ASSERT_NE(area, nullptr);
    const ShapeRenderer* shade = area->gameObject().GetComponent<ShapeRenderer>();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(area->IsAccessable(), area->AreaGroupIndex() == 0);
    EXPECT_EQ(shade->visible, !area->IsAccessable()) << area->gameObject().Name();
    ++(area->IsAccessable() ? open : closed);
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(closed, 0);

  map->OpenNextClosedZone();
  Step();
  for (const auto& ref : map->MapAreasList())
    if (ref->AreaGroupIndex() == 1) {
      EXPECT_FALSE(ref->gameObject().GetComponent<ShapeRenderer>()->visible);
    }
}

}  // namespace
}  // namespace tw
