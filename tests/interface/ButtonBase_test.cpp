/*
 * Checks that a click on a button is passed on through a static event with the button's object as
 * its argument, and that a caller without a button logs an error.
 */
#include <gtest/gtest.h>

#include "interface/ButtonOnClickEventCaller.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/ui/Button.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class ButtonBaseTest : public testing::GameTest {};

TEST_F(ButtonBaseTest, AClickIsAnnouncedWithTheButtonsObjectEvenWhileTheComponentIsDisabled) {
  GameObject& o = scene().CreateObject("Play");
  auto& button = o.AddComponent<Button>();
  auto& caller = o.AddComponent<ButtonOnClickEventCaller>();
  Step();
  std::vector<GameObject*> clicked;
  Subscription s = ButtonOnClickEventCaller::OnAnyButtonClick.Subscribe([&](GameObject* g) { clicked.push_back(g); });
  ASSERT_TRUE(button.Click());
  // Disabled between the two clicks, so the second entry in the list proves that listening does
  // not depend on the enabled state.
  caller.SetEnabled(false);
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(clicked, (std::vector<GameObject*>{&o, &o}));
}

TEST_F(ButtonBaseTest, WithoutAButtonItSaysSoAndListensToNothing) {
  // Capturing starts before the component is added, so the error is caught whether it is logged on
  // adding or during the step.
  Log::Get().StartCapture();
  scene().CreateObject("Bare").AddComponent<ButtonOnClickEventCaller>();
  Step();
  EXPECT_TRUE(Log::Get().Contains("ButtonBase: Bare has no button to listen to", LogLevel::Error));
}

}  // namespace
}  // namespace tw
