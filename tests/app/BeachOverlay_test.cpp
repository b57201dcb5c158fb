/*
 * Checks where the stick ring is placed for presses at the edges, in corners and on the lifeguard.
 */
#include <gtest/gtest.h>

#include "app/BeachOverlay.h"

namespace tw {
namespace {

TEST(StickRing, StaysWholeOnTheScreenAndClearOfTheLifeguard) {
  const Vec2 screen{540, 960};
  // The ring's centre must keep x within 70 to 470 and y within 70 to 890, and stay 110 from the
  // lifeguard.
  const float reach = 70, clearance = 40;
  const Vec2 lifeguard{270, 480};
  struct Case {
    const char* what;
    Vec2 pressed;
  } cases[] = {
      {"pressed on the lifeguard", {270, 480}}, {"pressed just below it", {270, 440}},
      {"in the bottom-left corner", {5, 5}},    {"in the top-right corner", {538, 958}},
      {"by the left edge", {10, 300}},          {"far from everything", {400, 200}},
  };
  for (const Case& c : cases) {
    const Vec2 at = app::StickRingCenter(c.pressed, reach, screen, lifeguard, clearance);
    EXPECT_GE(at.x - reach, 0) << c.what;
    EXPECT_LE(at.x + reach, screen.x) << c.what;
    EXPECT_GE(at.y - reach, 0) << c.what;
    EXPECT_LE(at.y + reach, screen.y) << c.what;
    EXPECT_GE(Vec2::Distance(at, lifeguard), reach + clearance - 0.01f) << c.what;
  }
  // Where nothing is in the way it is drawn where the finger landed.
  const Vec2 free = app::StickRingCenter({400, 200}, reach, screen, lifeguard, clearance);
  // This press is about 309 from the lifeguard and over 70 from every edge, so it must come back
  // exactly unchanged.
  EXPECT_EQ(free, (Vec2{400, 200}));
}

}  // namespace
}  // namespace tw
