#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

class Rescue : public testing::RescueFixture {
 protected:
  void SetUp() override { LoadQuietBeach(); }
};

TEST_F(Rescue, Debug) {
  NPCController* swimmer = WaitForSwimmer();
  ASSERT_NE(swimmer, nullptr);
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step();
  auto* agent = swimmer->gameObject().GetComponent<DrownedAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->ReadyForStack());
  bool took = SteerUntil([&] { return swimmer->transform().Position(); },
                         [&] { return DrownedStackController::Count() == 1; }, 40);
  printf("lifeguard %f %f %f swimmer %f %f %f\n", lifeguard->transform().Position().x,
         lifeguard->transform().Position().y, lifeguard->transform().Position().z, swimmer->transform().Position().x,
         swimmer->transform().Position().y, swimmer->transform().Position().z);
  EXPECT_TRUE(took);
}

}  // namespace
}  // namespace tw
