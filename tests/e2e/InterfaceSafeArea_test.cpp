// The interface over a long game played by the autopilot from an empty data folder: no indicator,
// hint or tutorial target ever lies under a panel, no two indicators over one another.
#include <gtest/gtest.h>

#include <memory>

#include "app/InputDriver.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/InterfaceSafeArea.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// Played by the expert and by the novice, whose camera wanders more and whose rescues come later,
// so marks pile up where the expert would already have cleared them.
class InterfaceSafeAreaOnTheBeach : public testing::BeachFixture,
                                    public ::testing::WithParamInterface<app::Autopilot::Style> {};

TEST_P(InterfaceSafeAreaOnTheBeach, ALongGameKeepsEveryMarkOffThePanelsAndOffOneAnother) {
  LoadBeachAsNewPlayer();
  auto driver = std::make_unique<app::InputDriver>(engine());
  driver->UseAutopilot(GetParam());
  InterfaceSafeArea* safe = InterfaceSafeArea::Instance();
  ASSERT_NE(safe, nullptr);
  ASSERT_FALSE(safe->panels.empty());
  ASSERT_FALSE(safe->hints.empty());
  // Sometimes several indicators at once, so the spreading is put to the test.
  int mostAtOnce = 0;
  for (int second = 0; second < 900; ++second) {
    Step(60);
    int shown = 0;
    for (const auto& ref : DirectionIndicatorManager::Instance()->indicatorsList)
      if (ref && ref->gameObject().ActiveInHierarchy()) ++shown;
    mostAtOnce = std::max(mostAtOnce, shown);
  }
  EXPECT_GE(mostAtOnce, 3);
  EXPECT_GT(safe->Counts().frames, 50000);
  EXPECT_EQ(safe->Counts().indicatorPanelOverlaps, 0);
  EXPECT_EQ(safe->Counts().indicatorOverlaps, 0);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, InterfaceSafeAreaOnTheBeach,
                         ::testing::Values(app::Autopilot::Style::Expert, app::Autopilot::Style::Novice),
                         [](const auto& info) {
                           return info.param == app::Autopilot::Style::Expert ? "Expert" : "Novice";
                         });

}  // namespace
}  // namespace tw
