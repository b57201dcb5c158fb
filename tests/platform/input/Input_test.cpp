#include "platform/input/Input.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// Records what the pointer looked like during each frame's update.
class PointerProbe : public Component {
 public:
  std::vector<bool> pressedThisFrame;
  std::vector<bool> releasedThisFrame;
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
    pressedThisFrame.push_back(Input::Get().PointerPressedThisFrame());
    releasedThisFrame.push_back(Input::Get().PointerReleasedThisFrame());
  }
};

using InputTest = testing::EngineTest;

TEST_F(InputTest, PressBetweenFramesIsSeenInExactlyTheNextFrame) {
  auto& probe = scene().CreateObject("probe").AddComponent<PointerProbe>();
  Step();
  Input& input = Input::Get();
  input.SetPointer(true, {10, 20});
  EXPECT_FALSE(input.PointerPressedThisFrame()) << "not before the frame it belongs to";
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.TouchPosition(), Vec2(10, 20));
  Step(3);
  EXPECT_EQ(probe.pressedThisFrame, (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(input.PointerPressed()) << "held";
  input.SetPointer(true, {30, 40});
  Step();
  EXPECT_FALSE(probe.pressedThisFrame.back()) << "moving while held is no new press";
  EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
  input.SetPointer(false, {30, 40});
  EXPECT_EQ(input.TouchCount(), 0);
  Step(2);
  EXPECT_EQ(probe.releasedThisFrame, (std::vector<bool>{false, false, false, false, false, true, false}));
}

TEST_F(InputTest, PressDuringAFrameCountsForThatFrame) {
  auto& probe = scene().CreateObject("probe").AddComponent<PointerProbe>();
  int frame = 0;
  probe.onUpdate = [&] {
    if (++frame == 2) Input::Get().SetPointer(true, {1, 1});
  };
  Step(3);
  EXPECT_EQ(probe.pressedThisFrame, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, TapWithinOneGapStillShowsAPressAndARelease) {
  auto& probe = scene().CreateObject("probe").AddComponent<PointerProbe>();
  Step();
  Input::Get().SetPointer(true, {5, 5});
  Input::Get().SetPointer(false, {5, 5});
  Step();
  EXPECT_TRUE(probe.pressedThisFrame.back());
  EXPECT_TRUE(probe.releasedThisFrame.back());
  EXPECT_FALSE(Input::Get().PointerPressed());
}

TEST_F(InputTest, ScreenKeepsPortraitDefaultAndRefusesEmptySizes) {
  Screen& screen = Screen::Get();
  EXPECT_EQ(screen.Width(), 540);
  EXPECT_EQ(screen.Height(), 960);
  screen.SetSize(0, 700);
  EXPECT_EQ(screen.Width(), 540);
  EXPECT_TRUE(log().Contains("Screen size 0x700 refused", LogLevel::Warning));
  screen.SetSize(1080, 1920);
  EXPECT_EQ(screen.Height(), 1920);
}

}  // namespace
}  // namespace tw
