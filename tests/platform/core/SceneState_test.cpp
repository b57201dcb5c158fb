#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/StaticValue.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// Passes itself to its base, so each policy makes a separate type. Managers of one policy are
// therefore not seen through the Instance() of another.
template <InstancePolicy P>
class Manager : public Component, public SceneInstance<Manager<P>, P> {
 public:
  // What Instance() answered inside Awake: the slot is taken just before it.
  Manager* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Manager::Instance(); }
};

// What Instance() points at, by object name; "-" for none.
template <InstancePolicy P>
std::string Holder() {
  // Under FoundOnFirstUse this call is itself the use that triggers the lookup, so the moments at
  // which Holder is called are part of the sequence tested.
  Manager<P>* m = Manager<P>::Instance();
  return m ? m->gameObject().Name() : "-";
}

// Holder names at four moments; the defaulted comparison lets a test check the whole sequence with
// one EXPECT_EQ.
struct Timeline {
  std::string created, started, holderDestroyed, reloaded;
  bool operator==(const Timeline&) const = default;
};

// Two managers A and B made in that order; the holder is destroyed; the scene is reloaded.
template <InstancePolicy P>
Timeline RunTimeline(Engine& engine, Scene& scene) {
  Timeline t;
  scene.CreateObject("A").AddComponent<Manager<P>>();
  scene.CreateObject("B").AddComponent<Manager<P>>();
  t.created = Holder<P>();
  // One frame lets the managers start. That is what moves LatestStarted from "-" to "B".
  engine.Run(1);
  t.started = Holder<P>();
  // Destruction waits for the end of a frame, so the slot is read again only after the Run below.
  // With FoundOnFirstUse A goes, and the next lookup finds B.
  if (Manager<P>* holder = Manager<P>::Instance()) scene.Destroy(holder->gameObject());
  engine.Run(1);
  t.holderDestroyed = Holder<P>();
  scene.Clear();
  t.reloaded = Holder<P>();
  return t;
}

class SceneInstanceTest : public testing::EngineTest {};

TEST_F(SceneInstanceTest, EachPolicyPicksItsHolderAndGivesItUpWhenDestroyedOrReloaded) {
  struct Case {
    const char* name;
    Timeline (*run)(Engine&, Scene&);
    Timeline expected;
  };
  const Case cases[] = {
      // A destroyed holder never hands the slot back to an older one still alive.
      {"first wins", &RunTimeline<InstancePolicy::FirstWins>, {"A", "A", "-", "-"}},
      {"latest wins", &RunTimeline<InstancePolicy::LatestWins>, {"B", "B", "-", "-"}},
      {"latest started", &RunTimeline<InstancePolicy::LatestStarted>, {"-", "B", "-", "-"}},
      // Looked up again on the next use once the holder is gone.
      {"found on first use", &RunTimeline<InstancePolicy::FoundOnFirstUse>, {"A", "A", "B", "-"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.run(engine(), scene()), c.expected) << c.name;
    scene().Clear();
  }
}

TEST_F(SceneInstanceTest, TheSlotIsTakenJustBeforeAwakeAndOnlyWhenTheObjectWakes) {
  using First = Manager<InstancePolicy::FirstWins>;
  GameObject& sleeping = scene().CreateObject("asleep");
  sleeping.SetActive(false);
  First& early = sleeping.AddComponent<First>();
  EXPECT_EQ(First::Instance(), nullptr) << "an inactive object has not woken";
  First& awake = scene().CreateObject("awake").AddComponent<First>();
  EXPECT_EQ(awake.seenInAwake, &awake);
  // Created first but woken second, so this object finds the slot already taken: waking order
  // decides, not creation order.
  sleeping.SetActive(true);
  EXPECT_EQ(early.seenInAwake, &awake) << "the first one to wake keeps the slot";
  EXPECT_EQ(First::Instance(), &awake);
}

TEST_F(SceneInstanceTest, TheSlotIsEmptiedByAReloadEvenForAPersistentHolderAndByATeardown) {
  using Latest = Manager<InstancePolicy::LatestWins>;
  GameObject& kept = scene().CreateObject("kept");
  kept.AddComponent<Latest>();
  scene().DontDestroyOnLoad(kept);
  scene().Clear();
  EXPECT_EQ(Latest::Instance(), nullptr) << "the holder lives on, but the slot belongs to the old scene";
  // Fills the slot again, so that the restart has something to empty; the ASSERT makes sure it
  // did.
  scene().CreateObject("A").AddComponent<Latest>();
  ASSERT_NE(Latest::Instance(), nullptr);
  Restart();
  EXPECT_EQ(Latest::Instance(), nullptr);
}

struct Statics {
  // These statics live as long as the program and are shared by the tests, so a value that was not
  // put back would leak into the next one.
  static inline StaticValue<std::unordered_map<int, std::string>> cache;
  static inline StaticValue<float> factor{1.5f};
  static inline StaticEvent<int> OnThing;
};

class StaticValueTest : public testing::EngineTest {};

TEST_F(StaticValueTest, ReloadAndRestartPutEveryValueBackToItsInitialOne) {
  struct Case {
    const char* name;
    bool restart;  // else a scene reload
  };
  const Case cases[] = {{"scene reload", false}, {"engine restart", true}};
  for (const Case& c : cases) {
    // Each round changes the values anew, because the round before has reset them.
    Statics::cache->emplace(1, "one");
    Statics::factor = 3.0f;
    EXPECT_EQ(*Statics::factor, 3.0f);
    int heard = 0;
    Subscription sub = Statics::OnThing.Subscribe([&heard](int v) { heard += v; });
    if (c.restart) {
      Restart();
    } else {
      scene().Clear();
    }
    EXPECT_TRUE(Statics::cache->empty()) << c.name;
    EXPECT_EQ(*Statics::factor, 1.5f) << c.name;
    // Raised after the reset, so a listener that was still attached would make heard 1.
    Statics::OnThing.Raise(1);
    EXPECT_EQ(heard, 0) << c.name << ": a listener of the old scene survived";
    EXPECT_FALSE(sub.Active()) << c.name;
  }
}

// A value kept for the run survives scene loads; only the end of the run (the scene destroyed,
// here an engine restart) puts it back.
TEST_F(StaticValueTest, AValueKeptForTheRunOutlivesReloadsUntilTheRunEnds) {
  StaticValue<int> run{7, StaticLifetime::Run};
  StaticValue<int> load{7};
  run = 1;
  load = 1;
  scene().Clear();
  EXPECT_EQ(*run, 1);
  EXPECT_EQ(*load, 7);
  Restart();
  EXPECT_EQ(*run, 7);
}

TEST_F(StaticValueTest, ALocalValueTakesItsResetAwayWhenItGoes) {
  {
    StaticValue<std::string> local{"start"};
    local = "changed";
    scene().Clear();
    EXPECT_EQ(*local, "start");
    // Leaves the value changed when the block ends, so the Clear after it would have something to
    // put back if the reset were still registered.
    local = "changed again";
  }
  // Its reset would write to freed memory (the sanitizer build catches that).
  scene().Clear();
}

}  // namespace
}  // namespace tw
