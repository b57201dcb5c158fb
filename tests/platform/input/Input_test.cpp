/*
 * Checks how input that arrives between or during frames is assigned to frames. A probe component
 * samples the pointer in each Update and appends the result, so the position in its vectors is the
 * frame number since the probe was made. The tests feed Input directly, step the engine and
 * compare the samples; held state changes at once, while presses and releases belong to one frame.
 * Screen size and keys are covered as well.
 */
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
    // Runs before the sampling, so input made by the hook can be seen in this frame's own entry.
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
  // The first Step gave entry 0; the press came after it and shows in entry 1 alone, though the
  // pointer stays down.
  EXPECT_EQ(probe.pressedThisFrame, (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(input.PointerPressed()) << "held";
  input.SetPointer(true, {30, 40});
  Step();
  EXPECT_FALSE(probe.pressedThisFrame.back()) << "moving while held is no new press";
  EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
  input.SetPointer(false, {30, 40});
  EXPECT_EQ(input.TouchCount(), 0);
  Step(2);
  // Seven frames by now: 1, 3, 1 and 2. The release came after the fifth, so it shows at index 5.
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
  // The held state knows only the last call, so without the per-frame edges this tap would be
  // lost.
  EXPECT_FALSE(Input::Get().PointerPressed());
}

// A finger lifted and put down again before the next frame: the pointer only reads "down", the
// edges show both, in order, where they happened, and only in that frame.
TEST_F(InputTest, ReleaseAndPressWithinOneGapAreBothQueued) {
  std::vector<std::vector<PointerEdge>> seen;
  auto& probe = scene().CreateObject("probe").AddComponent<PointerProbe>();
  probe.onUpdate = [&] {
    auto edges = Input::Get().PointerEdgesThisFrame();
    // Copied frame by frame, so that earlier frames can still be examined after later Steps.
    seen.emplace_back(edges.begin(), edges.end());
  };
  Input& input = Input::Get();
  input.SetPointer(true, {10, 10});
  Step();
  // A move while already down, so it makes no edge. Of the four calls here only the release at
  // (25, 10) and the press at (200, 300) do.
  input.SetPointer(true, {20, 10});
  input.SetPointer(false, {25, 10});
  input.SetPointer(true, {200, 300});
  input.SetPointer(true, {210, 300});
  Step(2);
  ASSERT_EQ(seen.size(), 3u);
  ASSERT_EQ(seen[0].size(), 1u);
  EXPECT_TRUE(seen[0][0].down);
  ASSERT_EQ(seen[1].size(), 2u);
  EXPECT_FALSE(seen[1][0].down);
  EXPECT_EQ(seen[1][0].position, Vec2(25, 10));
  EXPECT_TRUE(seen[1][1].down);
  EXPECT_EQ(seen[1][1].position, Vec2(200, 300));
  EXPECT_TRUE(seen[2].empty());
  EXPECT_TRUE(input.PointerPressed());
  // A frame of frantic tapping keeps its latest edges.
  for (int i = 0; i < 40; ++i) input.SetPointer(i % 2 == 1, {static_cast<float>(i), 0});
  // The pointer was down, so call 0 is a release and each later call flips the state. The last
  // one, i = 39, is odd: a press at (39, 0), which must survive even if older edges are dropped.
  Step();
  ASSERT_FALSE(seen.back().empty());
  EXPECT_EQ(seen.back().back().position, Vec2(39, 0));
  EXPECT_TRUE(seen.back().back().down);
}

TEST_F(InputTest, ScreenKeepsPortraitDefaultAndRefusesEmptySizes) {
  Screen& screen = Screen::Get();
  EXPECT_EQ(screen.Width(), 540);
  EXPECT_EQ(screen.Height(), 960);
  screen.SetSize(0, 700);
  // One bad dimension refuses the whole size; the old width stays.
  EXPECT_EQ(screen.Width(), 540);
  EXPECT_TRUE(log().Contains("Screen size 0x700 refused", LogLevel::Warning));
  screen.SetSize(1080, 1920);
  EXPECT_EQ(screen.Height(), 1920);
}

TEST_F(InputTest, AKeyPressBetweenFramesIsSeenInTheNextFrameAndAResetReleasesEveryKey) {
  std::vector<bool> pressed;
  auto& probe = scene().CreateObject("probe").AddComponent<PointerProbe>();
  probe.onUpdate = [&] { pressed.push_back(Input::Get().KeyPressedThisFrame(Key::Enter)); };
  Step();
  Input& input = Input::Get();
  input.SetKey(Key::Enter, true);
  input.SetKey(Key::Enter, true);  // a repeat of a held key is no new press
  Step(2);
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(input.KeyHeld(Key::Enter));
  // Each key is the bit at its enum value. The mask replaces the whole set, so Enter, absent from
  // it, is released.
  input.SetKeys((1u << static_cast<unsigned>(Key::Left)) | (1u << static_cast<unsigned>(Key::W)));
  EXPECT_FALSE(input.KeyHeld(Key::Enter)) << "the mask names every held key";
  EXPECT_TRUE(input.KeyHeld(Key::Left));
  EXPECT_TRUE(input.KeyHeld(Key::W));
  input.Reset();
  EXPECT_EQ(input.KeysHeld(), 0u);
  Step();
  // Reset must not leave a press behind for the next frame.
  EXPECT_FALSE(pressed.back());
}

}  // namespace
}  // namespace tw
