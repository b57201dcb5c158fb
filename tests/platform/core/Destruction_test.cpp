#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/JournalHolder.h"

namespace tw {
namespace {

using testing::Journal;
using testing::JournalHolder;

// Notes its disable and destroy, and on either may destroy another object.
class Doomer : public Component {
 public:
  Doomer(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  GameObject* destroyOnDisable = nullptr;
  GameObject* destroyOnDestroy = nullptr;
  void OnDisable() override {
    journal_.push_back(name_ + ".OnDisable");
    if (destroyOnDisable) scene().Destroy(*destroyOnDisable);
  }
  void OnDestroy() override {
    journal_.push_back(name_ + ".OnDestroy");
    if (destroyOnDestroy) scene().Destroy(*destroyOnDestroy);
  }

 private:
  Journal& journal_;
  std::string name_;
};

// Keeps writing to itself every frame: resumed after its object is freed, it writes to freed memory.
class Ticker : public Component {
 public:
  int ticks = 0;
  void Start() override { StartSequence(Tick()); }
  Sequence Tick() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

class DestructionTest : public JournalHolder, public testing::EngineTest {};

// A chain a -> b -> c: each one's handler destroys the next, from OnDestroy or from OnDisable.
TEST_F(DestructionTest, ObjectsDestroyedFromDestroyHandlersGetTheirCallbacksAndStopTheirSequences) {
  for (bool fromDisable : {false, true}) {
    SCOPED_TRACE(fromDisable ? "from OnDisable" : "from OnDestroy");
    journal.clear();
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& c = scene().CreateObject("c");
    auto& da = a.AddComponent<Doomer>(journal, "a");
    auto& db = b.AddComponent<Doomer>(journal, "b");
    c.AddComponent<Doomer>(journal, "c");
    b.AddComponent<Ticker>();
    c.AddComponent<Ticker>();
    (fromDisable ? da.destroyOnDisable : da.destroyOnDestroy) = &b;
    (fromDisable ? db.destroyOnDisable : db.destroyOnDestroy) = &c;
    Ref<GameObject> refB(&b), refC(&c);
    Step(2);
    scene().Destroy(a);
    Step();
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC);
    EXPECT_EQ(journal,
              (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene().Sequences().RunningCount(), 0u);
    Step(3);  // a sequence left running on a freed object would resume here
  }
}

// Starts a sequence on its sibling while the object goes away.
class SiblingStarter : public Component {
 public:
  Ticker* sibling = nullptr;
  SequenceHandle started;
  void OnDestroy() override { started = sibling->StartSequence(sibling->Tick()); }
};

TEST_F(DestructionTest, SequenceStartedOnADyingObjectDoesNothing) {
  GameObject& o = scene().CreateObject("o");
  auto& ticker = o.AddComponent<Ticker>();  // destroyed first, so nothing stops what starts later
  o.AddComponent<SiblingStarter>().sibling = &ticker;
  Step(2);
  scene().Destroy(o);
  Step();
  EXPECT_EQ(scene().Sequences().RunningCount(), 0u);
  Step(3);
}

// Waits for a condition that switches its own object off.
class SelfDeactivator : public Component {
 public:
  bool after = false;
  void Start() override { StartSequence(Run()); }
  Sequence Run() {
    // Too big for the function's inline buffer: a closure freed while it runs is then seen.
    std::array<int, 16> pad{};
    pad[3] = 1;
    co_await WaitUntil([this, pad] {
      gameObject().SetActive(false);
      return pad[3] == 1;
    });
    after = true;
  }
};

TEST_F(DestructionTest, WaitUntilConditionThatDeactivatesItsObjectStopsTheSequence) {
  GameObject& o = scene().CreateObject("o");
  auto& s = o.AddComponent<SelfDeactivator>();
  Step(3);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(s.after) << "deactivating the object stops its sequences";
  EXPECT_EQ(scene().Sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace tw
