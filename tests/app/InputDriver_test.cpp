#include "app/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// What one frame's update saw of the pointer.
struct Seen {
  bool down, pressed, released;
  size_t edges;
  bool operator==(const Seen&) const = default;
};

class PointerLog : public Component {
 public:
  std::vector<Seen>* seen = nullptr;
  void Update() override {
    const Input& input = Input::Get();
    seen->push_back({input.PointerPressed(), input.PointerPressedThisFrame(), input.PointerReleasedThisFrame(),
                     input.PointerEdgesThisFrame().size()});
  }
};

class InputDriverTest : public testing::EngineTest {
 protected:
  void Watch(std::vector<Seen>& seen) { scene().CreateObject("log").AddComponent<PointerLog>().seen = &seen; }
};

// Between two frames a finger may be lifted and put down again, or tap and lift: the window's
// frame sees both edges. The recording must replay them, or a replay parts from its run.
TEST_F(InputDriverTest, PressesAndReleasesWithinOneGapReplayAsTheyHappened) {
  std::vector<Seen> live, replayed;
  app::InputScript recording;
  {
    app::InputDriver driver(engine());
    driver.Record();
    Watch(live);
    Input& input = Input::Get();
    input.SetPointer(true, {10, 10});
    Step();
    input.SetPointer(true, {20, 10});
    Step();
    input.SetPointer(false, {20, 10});  // lifted and put down elsewhere
    input.SetPointer(true, {200, 300});
    Step();
    input.SetPointer(false, {200, 300});
    Step();
    input.SetPointer(true, {50, 50});  // a tap within one gap
    input.SetPointer(false, {50, 50});
    Step(2);
    recording = driver.Recording();
  }
  const auto path = dataDir() / "gaps.jsonl";
  ASSERT_TRUE(recording.Save(path));
  Restart();
  {
    app::InputDriver driver(engine());
    ASSERT_TRUE(driver.Replay(path));
    Watch(replayed);
    Step(6);
  }
  ASSERT_EQ(live.size(), 6u);
  EXPECT_EQ(live[2], (Seen{true, true, true, 2})) << "the re-press is seen live";
  EXPECT_EQ(live[4], (Seen{false, true, true, 2})) << "and so is the tap";
  EXPECT_EQ(replayed, live);
}

// The keys a frame saw (held, and Up pressed in it).
class KeyLog : public Component {
 public:
  std::vector<std::pair<uint32_t, bool>>* seen = nullptr;
  void Update() override {
    const Input& input = Input::Get();
    seen->push_back({input.KeysHeld(), input.KeyPressedThisFrame(Key::Up)});
  }
};

TEST_F(InputDriverTest, HeldKeysAreRecordedAndReplayedFrameForFrame) {
  std::vector<std::pair<uint32_t, bool>> live, replayed;
  app::InputScript recording;
  {
    app::InputDriver driver(engine());
    driver.Record();
    scene().CreateObject("keys").AddComponent<KeyLog>().seen = &live;
    Input& input = Input::Get();
    Step();
    input.SetKey(Key::Up, true);
    Step(2);
    input.SetKey(Key::D, true);
    Step();
    input.SetKey(Key::Up, false);
    input.SetKey(Key::D, false);
    Step();
    input.SetKey(Key::Up, true);
    Step();
    recording = driver.Recording();
  }
  const auto path = dataDir() / "keys.jsonl";
  ASSERT_TRUE(recording.Save(path));
  Restart();
  {
    app::InputDriver driver(engine());
    ASSERT_TRUE(driver.Replay(path));
    scene().CreateObject("keys").AddComponent<KeyLog>().seen = &replayed;
    Step(6);
  }
  ASSERT_EQ(live.size(), 6u);
  EXPECT_TRUE(live[1].second);
  EXPECT_TRUE(live[5].second) << "pressed again after a release";
  EXPECT_EQ(replayed, live);
}

}  // namespace
}  // namespace tw
