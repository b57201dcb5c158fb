/*
 * Loads the shipped beach and compares the zone state kept by MapManager with what the player
 * sees: the closed look of each zone, the ropes on the borders and the painted ground. It then
 * opens one zone and checks that all three have followed.
 */
#include <gtest/gtest.h>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "buildings/ZoneLockLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/GroundTexture.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class BeachZones : public testing::BeachFixture {};

// The ropes along the closed zones' borders that are showing.
int VisibleBorders(const ZoneLockLook& look) {
  int n = 0;
  for (const auto& b : look.borders)
    if (b.rope && b.rope->ActiveSelf()) ++n;
  return n;
}

TEST_F(BeachZones, OnlyZoneZeroIsOpenAtFirstAndClosedZonesLookLocked) {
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
    // Access must agree with the zone index for every area; the two counts below make sure that
    // both kinds occur.
    EXPECT_EQ(area->IsAccessable(), area->AreaGroupIndex() == 0);
    ++(area->IsAccessable() ? open : closed);
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(closed, 0);

  const ZoneLockLook* look = scene().FindObjectOfType<ZoneLockLook>();
  ASSERT_NE(look, nullptr);
  for (const auto& zone : look->zones) {
    ASSERT_TRUE(zone.look);
    EXPECT_EQ(zone.look->ActiveSelf(), zone.index != 0) << "zone " << zone.index;
  }
  // Only ropes facing the open zone show: none between two closed zones.
  for (const auto& b : look->borders)
    EXPECT_EQ(b.rope->ActiveSelf(), b.neighbourZone <= 0) << b.zone << " against " << b.neighbourZone;
  const int bordersBefore = VisibleBorders(*look);
  // Ensures that the loop above had at least one showing rope to judge.
  EXPECT_GT(bordersBefore, 0);
  const GroundTexture* ground = scene().FindObjectOfType<GroundTexture>();
  ASSERT_NE(ground, nullptr);
  const uint32_t version = ground->Version();

  map->OpenNextClosedZone();
  // The map changes at once, but the looks are given a frame to catch up.
  Step();
  for (const auto& zone : look->zones)
    if (zone.index == 1) {
      EXPECT_FALSE(zone.look->ActiveSelf());
    }
  for (const auto& b : look->borders) {
    // A rope shows where a closed zone meets an open one. Between zones 2 and 1 it was hidden and
    // now shows, between 1 and 0 it goes away, and between 3 and 2 it stays hidden.
    const bool shows = b.zone >= 2 && b.neighbourZone <= 1;
    EXPECT_EQ(b.rope->ActiveSelf(), shows) << b.zone << " against " << b.neighbourZone;
  }
  EXPECT_NE(ground->Version(), version) << "the ground is repainted without the opened zone's grey";
}

}  // namespace
}  // namespace tw
