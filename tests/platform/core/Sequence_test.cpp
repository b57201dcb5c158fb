#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class Runner : public Component {};

class SequenceTest : public testing::EngineTest {
 protected:
  // Initialised after the EngineTest base, so scene() can already be used here.
  Runner& runner = scene().CreateObject("runner").AddComponent<Runner>();
};

// The coroutine keeps a reference to done across the wait, so the variable must outlive the
// sequence.
Sequence WaitThenMark(float seconds, bool& done) {
  co_await Wait(seconds);
  done = true;
}

Sequence WaitRealThenMark(float seconds, bool& done) {
  co_await WaitRealtime(seconds);
  done = true;
}

TEST_F(SequenceTest, GameTimeWaitStandsStillAtTimeScaleZeroRealTimeGoesOn) {
  bool game = false, real = false;
  runner.StartSequence(WaitThenMark(1.0f, game));
  runner.StartSequence(WaitRealThenMark(1.0f, real));
  engine().time().SetTimeScale(0);
  StepSeconds(2.0);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  engine().time().SetTimeScale(1);
  // The two seconds at scale zero counted for nothing: 0.9 s is still short of the 1.0 s wait, and
  // 0.2 s more passes it.
  StepSeconds(0.9);
  EXPECT_FALSE(game);
  StepSeconds(0.2);
  EXPECT_TRUE(game);
}

TEST_F(SequenceTest, TimeScaleZeroStopsPhysicsSteps) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& c = scene().CreateObject("c").AddComponent<Counter>();
  StepSeconds(1.0);
  // One second in steps of 0.02 s gives 50.
  EXPECT_EQ(c.steps, 50);
  engine().time().SetTimeScale(0);
  StepSeconds(1.0);
  EXPECT_EQ(c.steps, 50);
  EXPECT_EQ(engine().time().DeltaTime(), 0.0f);
}

// One slow frame (a stall, a breakpoint) must not turn into hundreds of physics steps, whatever
// the time scale; ordinary frames at a high time scale still run every step they are owed.
TEST_F(SequenceTest, PhysicsStepsPerFrameAreBounded) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& c = scene().CreateObject("c").AddComponent<Counter>();
  const int bound = 17;  // the longest frame counted, a third of a second, in 0.02 s steps
  for (float scale : {1.0f, 20.0f}) {
    SCOPED_TRACE(scale);
    engine().time().SetTimeScale(scale);
    c.steps = 0;
    engine().Frame(5.0);
    EXPECT_LE(c.steps, bound);
    // A third of a second holds 16.67 steps, so time left over from earlier decides whether 16 or
    // 17 run.
    EXPECT_GE(c.steps, bound - 1);
  }
  c.steps = 0;
  const double before = engine().time().TimeSinceStart();
  // The scale of 20 from the last round of the loop is still set. Each frame is then worth about a
  // third of a second of game time, just within the bound.
  Step(60);  // one second of frames at 20 times the speed: twenty seconds, 1000 steps
  EXPECT_NEAR(c.steps, 1000, 1);
  EXPECT_NEAR(engine().time().TimeSinceStart() - before, 20.0, 0.05);
  // Allows one step of 0.02 s that is not yet due, plus a little rounding.
  EXPECT_NEAR(engine().time().TimeSinceStart(), engine().time().FixedTime(), 0.021)
      << "game time and physics time stay together when steps are dropped";
}

Sequence Steps(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame();
  log.push_back(2);
  co_await EndOfFrame();
  log.push_back(3);
}

TEST_F(SequenceTest, RunsAtOnceUntilFirstWaitThenOncePerResumePoint) {
  std::vector<int> log;
  SequenceHandle h = runner.StartSequence(Steps(log));
  EXPECT_EQ(log, (std::vector<int>{1}));
  EXPECT_TRUE(h.Running());
  Step();
  // One frame passes both resume points, so 2 and 3 are logged by the same Step.
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.Running()) << "the handle doubles as the busy flag";
}

Sequence Child(std::vector<int>& log) {
  log.push_back(10);
  co_await Wait(0.5f);
  log.push_back(11);
}

Sequence Parent(std::vector<int>& log) {
  co_await Child(log);
  log.push_back(20);
}

TEST_F(SequenceTest, AwaitedSequenceRunsToItsEndFirst) {
  std::vector<int> log;
  runner.StartSequence(Parent(log));
  // The child runs inside the parent's first step up to its own wait, before any frame.
  EXPECT_EQ(log, (std::vector<int>{10}));
  StepSeconds(0.6);
  EXPECT_EQ(log, (std::vector<int>{10, 11, 20}));
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesDisablingTheComponentDoesNot) {
  bool a = false, b = false;
  runner.StartSequence(WaitThenMark(0.5f, a));
  runner.SetEnabled(false);
  StepSeconds(0.6);
  EXPECT_TRUE(a);
  runner.SetEnabled(true);
  auto h = runner.StartSequence(WaitThenMark(0.5f, b));
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(h.Running());
  // Activating the object again does not revive the stopped sequence, so b stays false after more
  // than its delay.
  runner.gameObject().SetActive(true);
  StepSeconds(0.6);
  EXPECT_FALSE(b);
}

Sequence CountFrames(int& frames) {
  for (;;) {
    co_await NextFrame();
    ++frames;
  }
}

// The runner walks only as far as its last running slot: slots freed at the end and taken again
// keep every running sequence resumed, once a frame, and each stopped one stopped.
TEST_F(SequenceTest, SequencesInEverySlotResumeAsSlotsAtTheEndAreFreedAndTakenAgain) {
  auto& other = scene().CreateObject("other").AddComponent<Runner>();
  int frames[6] = {};
  SequenceHandle h[6];
  for (int i = 0; i < 4; ++i) h[i] = runner.StartSequence(CountFrames(frames[i]));
  h[4] = other.StartSequence(CountFrames(frames[4]));  // the last slot
  Step();
  runner.StopSequence(h[3]);
  other.gameObject().SetActive(false);  // its sequence, in the last slot, stops with it
  Step();
  h[5] = runner.StartSequence(CountFrames(frames[5]));  // a slot at the end taken again
  Step();
  Step();
  EXPECT_EQ(std::vector<int>(frames, frames + 6), (std::vector<int>{4, 4, 4, 1, 1, 2}));
  EXPECT_EQ(scene().Sequences().RunningCount(), 4u);
}

TEST_F(SequenceTest, CannotStartOnInactiveObject) {
  bool done = false;
  runner.gameObject().SetActive(false);
  auto h = runner.StartSequence(WaitThenMark(0.1f, done));
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(log().Contains("inactive", LogLevel::Warning));
}

Sequence StopsItself(Runner& r, SequenceHandle& self, int& after) {
  // Besides waiting, this lets StartSequence return and the caller assign its handle. self is a
  // reference for that reason: on entry it is still empty.
  co_await NextFrame();
  r.StopSequence(self);
  ++after;  // the current run finishes its step; the next wait ends it
  co_await NextFrame();
  ++after;
}

TEST_F(SequenceTest, StoppingItselfIsSafe) {
  int after = 0;
  SequenceHandle self;
  self = runner.StartSequence(StopsItself(runner, self, after));
  // Three frames would be enough to reach the second increment, so a count of 1 shows that the
  // stop took hold.
  Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.Running());
}

TEST_F(SequenceTest, InvokeCallsAfterDelay) {
  int calls = 0;
  runner.Invoke([&] { ++calls; }, 0.25f);
  StepSeconds(0.2);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, WaitUntilChecksEachFrame) {
  bool flag = false, done = false;
  // Takes the flags as parameters instead of capturing them: captures live in the lambda object,
  // not in the coroutine's frame, so they would depend on the lambda outliving the sequence.
  auto seq = [](bool& f, bool& d) -> Sequence {
    co_await WaitUntil([&f] { return f; });
    d = true;
  };
  runner.StartSequence(seq(flag, done));
  Step(5);
  EXPECT_FALSE(done);
  flag = true;
  Step();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tw
