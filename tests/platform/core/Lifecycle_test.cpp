/*
 * Checks when the engine calls a component's lifecycle methods, in which order, and what scene
 * changes do to living objects. Small components write their calls into one journal, a list of
 * strings they share by reference; a test changes the scene, advances it with Step and compares
 * the journal with the expected sequence. Entries pile up until a test clears them, so setup noise
 * has to be cleared before the part being measured. Later tests also look at active state,
 * expiring references, lookups and scene switches directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/JournalHolder.h"

namespace tw {
namespace {

// Records every lifecycle call it receives into a shared journal.
class Recorder : public Component {
 public:
  // The journal is kept by reference and must outlive the component. The default name "R" is what
  // the case table expects, as in "R.Awake".
  explicit Recorder(std::vector<std::string>& journal, std::string name = "R")
      : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Only the first update is noted, so an expected list doesn't depend on how many frames ran. The
  // flag is not reset on disabling, so a component switched off and on again adds "OnEnable" but
  // no second "Update".
  void Update() override {
    if (!updatedOnce_) Note("Update");
    updatedOnce_ = true;
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string name_;
  bool updatedOnce_ = false;
};

using testing::Journal;
using testing::JournalHolder;
// JournalHolder comes first among the bases, so it is built before the engine fixture and
// destroyed after it; components that still write while the engine goes away find the journal
// there.
class LifecycleTest : public JournalHolder, public testing::EngineTest {};

struct LifecycleCase {
  const char* name;
  // Acts on a fresh object: frame -2 while it is being assembled, -1 right after, then frames 0..2.
  void (*script)(Scene&, GameObject&, Recorder&, int frame);
  // What the journal holds after the three frames, before the loop's own cleanup adds to it.
  Journal expected;
};

void CreatedActive(Scene&, GameObject&, Recorder&, int) {}
// Switched off while still being assembled, the object gets its first calls from the activation in
// frame 1. The list equals that of an object created active: being late must neither drop nor
// repeat a call.
void CreatedInactiveEnabledLater(Scene&, GameObject& o, Recorder&, int frame) {
  if (frame == -2) o.SetActive(false);
  if (frame == 1) o.SetActive(true);
}
// By frame -1 the assembly is over, so Awake and OnEnable have run and must be paired with
// OnDisable and OnDestroy, while Start and Update never come.
void DestroyedBeforeFirstFrame(Scene& s, GameObject& o, Recorder&, int frame) {
  if (frame == -1) s.Destroy(o);
}
// Both switches happen before their frame's Step. Enabling again must repeat OnEnable but not
// Awake or Start.
void ComponentDisabledThenEnabled(Scene&, GameObject&, Recorder& r, int frame) {
  if (frame == 1) r.SetEnabled(false);
  if (frame == 2) r.SetEnabled(true);
}
void DestroyedAfterRunning(Scene& s, GameObject& o, Recorder&, int frame) {
  if (frame == 1) s.Destroy(o);
}

TEST_F(LifecycleTest, CallOrderTable) {
  const LifecycleCase cases[] = {
      {"created active", CreatedActive, {"R.Awake", "R.OnEnable", "R.Start", "R.Update"}},
      {"created inactive, activated in frame 1",
       CreatedInactiveEnabledLater,
       {"R.Awake", "R.OnEnable", "R.Start", "R.Update"}},
      {"destroyed before its first frame",
       DestroyedBeforeFirstFrame,
       {"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}},
      {"component disabled and enabled again",
       ComponentDisabledThenEnabled,
       {"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.OnDisable", "R.OnEnable"}},
      {"destroyed after running",
       DestroyedAfterRunning,
       {"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.OnDisable", "R.OnDestroy"}},
  };
  // For each case: assemble, act right after, run three frames, compare, then clean up. Clearing
  // at the top drops what the previous case's cleanup wrote.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Recorder* rec = nullptr;
    GameObject* obj = nullptr;
    scene().Assemble([&] {
      obj = &scene().CreateObject("obj");
      rec = &obj->AddComponent<Recorder>(journal);
      c.script(scene(), *obj, *rec, -2);
    });
    c.script(scene(), *obj, *rec, -1);
    // Taken after the frame -1 action, which may already have destroyed the object; that is fine
    // because freeing waits for the end of the frame.
    Ref<GameObject> ref(obj);
    for (int frame = 0; frame < 3; ++frame) {
      // obj and rec are raw pointers that dangle once a script's destruction has taken effect, so
      // the script runs only while the reference holds. Destroyed in frame 1, for example, the
      // object is gone before frame 2.
      if (ref) c.script(scene(), *obj, *rec, frame);
      Step();
    }
    EXPECT_EQ(journal, c.expected);
    // Survivors are removed only after the comparison, so their OnDisable and OnDestroy don't
    // count.
    if (ref) scene().Destroy(*ref);
    Step();
  }
}

TEST_F(LifecycleTest, TemplateFinishesWholeObjectBeforeAnyAwake) {
  // "built" is pushed last by the builder yet must be first in the journal: no Awake may run until
  // the child is attached too. After that the parent gets both its calls before the child gets
  // any.
  ObjectTemplate tmpl{"pair", [this](GameObject& o) {
                        o.AddComponent<Recorder>(journal, "A");
                        GameObject& child = o.scene().CreateObject("child", &o);
                        child.AddComponent<Recorder>(journal, "B");
                        journal.push_back("built");
                      }};
  scene().Instantiate(tmpl);
  EXPECT_EQ(journal, (Journal{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrame) {
  struct Spawner : Component {
    Journal* journal;
    bool done = false;
    void Update() override {
      // Without this guard every frame would spawn another object, and the second comparison would
      // see extra entries.
      if (done) return;
      done = true;
      // Awake and OnEnable run inside AddComponent, which is why they come before "spawned"; Start
      // and Update wait for the next Step.
      gameObject().scene().CreateObject("late").AddComponent<Recorder>(*journal, "L");
      journal->push_back("spawned");
    }
  };
  auto& s = scene().CreateObject("spawner").AddComponent<Spawner>();
  s.journal = &journal;
  Step();
  EXPECT_EQ(journal, (Journal{"L.Awake", "L.OnEnable", "spawned"}));
  Step();
  EXPECT_EQ(journal, (Journal{"L.Awake", "L.OnEnable", "spawned", "L.Start", "L.Update"}));
}

// Logs each per-frame call it overrides; `phases` picks which (bits: 1 fixed, 2 update, 4 late).
class PhaseLogger : public Component {
 public:
  PhaseLogger(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Update() override { journal_.push_back(name_ + ".Update"); }

 protected:
  Journal& journal_;
  std::string name_;
};
// Inherits its Update from PhaseLogger and adds LateUpdate.
class LateLogger : public PhaseLogger {
 public:
  using PhaseLogger::PhaseLogger;
  void LateUpdate() override { journal_.push_back(name_ + ".LateUpdate"); }
};
// Overrides FixedUpdate only.
class FixedLogger : public Component {
 public:
  explicit FixedLogger(Journal& journal) : journal_(journal) {}
  void FixedUpdate() override { journal_.push_back("F.FixedUpdate"); }

 private:
  Journal& journal_;
};

TEST_F(LifecycleTest, PerFrameCallsGoToOverridersInCreationOrderEvenWhenComponentsArriveMidWalk) {
  GameObject& a = scene().CreateObject("a");
  GameObject& b = scene().CreateObject("b");
  a.AddComponent<PhaseLogger>(journal, "A1");
  b.AddComponent<LateLogger>(journal, "B1");
  b.AddComponent<FixedLogger>(journal);
  // While the Update list is walked, a component joins the older object and another this one.
  struct Adder : Component {
    Journal* journal;
    GameObject* older;
    bool done = false;
    void Update() override {
      journal->push_back("adder.Update");
      if (done) return;
      done = true;
      // A2 joins an object the walk has already passed, C2 the one being walked. Neither may be
      // called in this frame.
      older->AddComponent<PhaseLogger>(*journal, "A2");
      gameObject().AddComponent<PhaseLogger>(*journal, "C2");
    }
  };
  auto& adder = scene().CreateObject("c").AddComponent<Adder>();
  adder.journal = &journal;
  adder.older = &a;
  Step();                                // starts everyone; the adder's additions start in the next frame
  std::erase(journal, "F.FixedUpdate");  // whether a frame holds a physics step depends on the clock
  EXPECT_EQ(journal, (Journal{"A1.Update", "B1.Update", "adder.Update", "B1.LateUpdate"}))
      << "each overrider once, newcomers not in the walk that added them";
  journal.clear();
  Step();
  std::erase(journal, "F.FixedUpdate");
  // Order goes by the age of the object, not by when the component was added: A2 is newer than B1
  // but runs before it because a is older than b. LateUpdate comes after all the Updates.
  EXPECT_EQ(journal, (Journal{"A1.Update", "A2.Update", "B1.Update", "adder.Update", "C2.Update", "B1.LateUpdate"}));
}

// A frame walks only what is switched on, so switching during a walk must not lose or repeat a
// call: one switched on further down is called in that walk, one behind it in the next frame, one
// switched off and on again before the walk reaches it once; and a component switched off, on and
// off again between frames (the first switch left a hole under its key) is off.
TEST_F(LifecycleTest, SwitchingComponentsOnAndOffDuringAWalkNeitherLosesNorRepeatsACall) {
  auto& behind = scene().CreateObject("behind").AddComponent<PhaseLogger>(journal, "behind");
  struct Switcher : Component {
    Journal* journal;
    std::vector<Component*> on, offAndOn;
    void Update() override {
      journal->push_back("switcher.Update");
      for (Component* c : offAndOn) {
        c->SetEnabled(false);
        c->SetEnabled(true);
      }
      for (Component* c : on) c->SetEnabled(true);
      // The lists are emptied so that the switching happens in one walk only and the next frame
      // shows its lasting effect.
      on.clear();
      offAndOn.clear();
    }
  };
  auto& switcher = scene().CreateObject("switcher").AddComponent<Switcher>();
  switcher.journal = &journal;
  auto& ahead = scene().CreateObject("ahead").AddComponent<PhaseLogger>(journal, "ahead");
  auto& flicker = scene().CreateObject("flicker").AddComponent<PhaseLogger>(journal, "flicker");
  auto& twice = scene().CreateObject("twice").AddComponent<PhaseLogger>(journal, "twice");
  Step();  // everyone starts
  behind.SetEnabled(false);
  ahead.SetEnabled(false);
  // Two rounds of off and on, then a last off: twice ends disabled and must be missing from the
  // next frame.
  for (int i = 0; i < 2; ++i) {
    twice.SetEnabled(false);
    twice.SetEnabled(true);
  }
  twice.SetEnabled(false);
  switcher.on = {&behind, &ahead};
  switcher.offAndOn = {&flicker};
  journal.clear();
  Step();
  // behind was enabled after the walk had passed its place, so it is absent here and appears in
  // the next frame. ahead was still to come, and flicker is called once despite its switch.
  EXPECT_EQ(journal, (Journal{"switcher.Update", "ahead.Update", "flicker.Update"}));
  journal.clear();
  twice.SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (Journal{"behind.Update", "switcher.Update", "ahead.Update", "flicker.Update", "twice.Update"}));
}
TEST_F(LifecycleTest, ActiveInHierarchyFollowsAncestorsAndReparentingAndGatesTicks) {
  GameObject& root = scene().CreateObject("root");
  GameObject& mid = scene().CreateObject("mid", &root);
  GameObject& elsewhere = scene().CreateObject("elsewhere");
  GameObject& leaf = scene().CreateObject("leaf", &elsewhere);
  leaf.AddComponent<PhaseLogger>(journal, "L");
  root.SetActive(false);
  EXPECT_FALSE(mid.ActiveInHierarchy());
  Step();
  EXPECT_EQ(journal, (Journal{"L.Update"}));

  // Moved under the inactive root (no disable call for that): no ticks while it is there.
  journal.clear();
  // mid is itself switched on; leaf turns inactive only because root, two levels up, is off.
  leaf.transform().SetParent(&mid.transform());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  Step();
  EXPECT_TRUE(journal.empty());
  leaf.transform().SetParent(&elsewhere.transform());
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  Step();
  EXPECT_EQ(journal, (Journal{"L.Update"}));

  // Switching an ancestor reaches every level below it.
  leaf.transform().SetParent(&mid.transform());
  root.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  mid.SetActive(false);
  EXPECT_TRUE(root.ActiveInHierarchy());
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  root.SetActive(false);
  // Switching mid on is not enough while root is off; leaf needs every ancestor on, so it returns
  // only with the root.
  mid.SetActive(true);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestructionIsDeferredToEndOfFrameAndRefsExpire) {
  GameObject& parent = scene().CreateObject("parent");
  GameObject& child = scene().CreateObject("child", &parent);
  Recorder& rec = child.AddComponent<Recorder>(journal);
  Ref<GameObject> parentRef(&parent);
  Ref<Recorder> recRef(&rec);
  Step();
  scene().Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  EXPECT_TRUE(recRef);
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recRef) << "children and their components go with the parent";
  EXPECT_EQ(journal.back(), "R.OnDestroy");
  EXPECT_EQ(scene().Find("child"), nullptr);
}

TEST_F(LifecycleTest, RefToReusedSlotStaysEmpty) {
  Ref<GameObject> old(&scene().CreateObject("first"));
  scene().Destroy(*old);
  Step();
  GameObject& fresh = scene().CreateObject("second");  // may reuse the freed slot
  // The old reference must not come alive again for a different object, even one living in the
  // same slot.
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(&fresh));
}

TEST_F(LifecycleTest, FindersSeeOnlyActiveObjectsUnlessAsked) {
  GameObject& a = scene().CreateObject("a");
  a.SetTag("Player");
  a.AddComponent<Recorder>(journal);
  a.SetActive(false);
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(scene().FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
  a.SetActive(true);
  EXPECT_EQ(scene().FindWithTag("Player"), &a);
  GameObject& child = scene().CreateObject("child", &a);
  EXPECT_EQ(child.GetComponentInParent<Recorder>(), a.GetComponent<Recorder>());
  // The child has no Recorder, so the search downwards must include the object it starts from.
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), a.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndSwitchesAtEndOfFrame) {
  auto& scenes = engine().scenes();
  scenes.Register(0, "Start", [](Scene& s) { s.CreateObject("start-thing"); });
  scenes.Register(1, "Game", [](Scene& s) { s.CreateObject("game-thing"); });
  scenes.LoadSceneNow(0);
  GameObject& keeper = scene().CreateObject("keeper");
  scene().DontDestroyOnLoad(keeper);
  scenes.LoadScene(1);
  // LoadScene only requests the switch; the old scene stays active until the coming Step ends.
  EXPECT_EQ(scenes.ActiveSceneIndex(), 0);
  Step();
  EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
  EXPECT_EQ(scene().Find("start-thing"), nullptr);
  EXPECT_NE(scene().Find("game-thing"), nullptr);
  EXPECT_NE(scene().Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, WorkBetweenScenesRunsOnceAfterTheOldSceneIsGoneAndBeforeTheNewOneIsBuilt) {
  auto& scenes = engine().scenes();
  scenes.Register(0, "Start", [this](Scene& s) {
    journal.push_back("build start");
    s.CreateObject("start-thing").AddComponent<Recorder>(journal, "S");
  });
  scenes.Register(1, "Game", [this](Scene& s) {
    journal.push_back("build game");
    s.CreateObject("game-thing").AddComponent<Recorder>(journal, "G");
  });
  scenes.LoadSceneNow(1);
  Step();
  journal.clear();
  scenes.LoadScene(0);
  scenes.RunBetweenScenes([this] { journal.push_back("between"); });
  EXPECT_EQ(journal, Journal{}) << "nothing runs before the switch";
  Step();
  const Journal expected{"G.OnDisable", "G.OnDestroy", "between", "build start", "S.Awake", "S.OnEnable"};
  // Stops the test if the journal is too short, since the next line would otherwise build an
  // iterator past its end.
  ASSERT_GE(journal.size(), expected.size());
  // Only the beginning is compared, leaving open whether the new scene's objects also start within
  // this Step.
  EXPECT_EQ(Journal(journal.begin(), journal.begin() + static_cast<long>(expected.size())), expected);
  journal.clear();
  // A second switch must not run the queued work again.
  scenes.LoadSceneNow(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "between"), 0) << "the work ran once";
}

}  // namespace
}  // namespace tw
