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

class InterfaceSafeAreaOnTheBeach : public testing::BeachFixture {};

TEST_F(InterfaceSafeAreaOnTheBeach, ALongGameKeepsEveryMarkOffThePanelsAndOffOneAnother) {
  LoadBeachAsNewPlayer();
  auto driver = std::make_unique<app::InputDriver>(engine());
  driver->UseAutopilot();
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

}  // namespace
}  // namespace tw
