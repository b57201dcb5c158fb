/*
 * Checks how window signals pause and resume the game. An opening starts a wait of two seconds of
 * game time, after which the time scale drops to 0; the closing of the last open window brings it
 * back to 1 at once. The tests raise the static signals, step the clock and read the component's
 * state together with the global Time. They cover overlapping windows, a wait that is cancelled or
 * restarted, disabling the component and reloading the scene.
 */
#include <gtest/gtest.h>

#include "core/PauseManager.h"
#include "core/PauseSignals.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

class PauseManagerTest : public GameTest {
 protected:
  PauseManagerTest() {
    // The component is added and one step is run before the test body, so the tests raise signals
    // into a scene that is already running.
    pause_ = &scene().CreateObject("Pause").AddComponent<PauseManager>();
    Step();
  }
  bool Paused() const { return pause_->isPaused; }
  // Points into the scene, which owns the component. After a scene reload the new component has to
  // be looked up, as the reload test does.
  PauseManager* pause_;
};

TEST_F(PauseManagerTest, PausesTwoSecondsAfterAnOpeningAndResumesOnAClosing) {
  struct Source {
    const char* name;
    StaticEvent<>* open;
    StaticEvent<>* close;
  } sources[] = {
      {"shop", &PauseSignals::ShopUIShow, &PauseSignals::ShopUIHide},
      {"tutorial window", &PauseSignals::TutorialWindowsPopupOpen, &PauseSignals::TutorialWindowsPopupClosed},
      {"settings", &PauseSignals::SettingsOpenClick, &PauseSignals::SettingsCloseClick},
      {"building popup", &PauseSignals::BuildingPopupOpen, &PauseSignals::BuildingPopupClosed},
  };
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    log().ClearCaptured();
    s.open->Raise();
    // 1.9 s and then 0.2 s more put one check on each side of the two-second wait, with some room
    // for the length of a step.
    StepSeconds(1.9);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
    StepSeconds(0.2);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
    EXPECT_TRUE(log().Contains("Pause atempt", LogLevel::Debug));

    // Paused: game time stands still.
    double before = Time::Get().TimeSinceStart();
    // The steps go on while the time scale is 0, so only game time stands still. The comparison is
    // exact because nothing at all may be added.
    StepSeconds(1.0);
    EXPECT_EQ(Time::Get().TimeSinceStart(), before);

    // No step follows before the checks: resuming happens inside the closing signal. It also
    // leaves the game running for the next window in the table.
    s.close->Raise();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
    EXPECT_TRUE(log().Contains("Unpause atempt", LogLevel::Debug));
  }
}

// Two windows open at once (the popup over the shop): the game resumes only when the last of
// them closes, whichever closes first.
TEST_F(PauseManagerTest, ResumesOnlyWhenTheLastOpenWindowCloses) {
  struct Order {
    const char* name;
    StaticEvent<>* first;
    StaticEvent<>* second;
  } orders[] = {
      {"popup first", &PauseSignals::BuildingPopupClosed, &PauseSignals::ShopUIHide},
      {"shop first", &PauseSignals::ShopUIHide, &PauseSignals::BuildingPopupClosed},
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.name);
    // Both windows open at the same moment, so the second opening restarts the wait without
    // delaying it, and 2.1 s is enough.
    PauseSignals::ShopUIShow.Raise();
    PauseSignals::BuildingPopupOpen.Raise();
    StepSeconds(2.1);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(pause_->OpenWindowCount(), 2);
    o.first->Raise();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
    o.second->Raise();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
  }
}

TEST_F(PauseManagerTest, AWindowOpenedTwiceCountsOnceAndTheClosingOfAnotherKeepsThePause) {
  PauseSignals::BuildingPopupOpen.Raise();
  PauseSignals::BuildingPopupOpen.Raise();  // the card's content replaced while open
  // Open windows are tracked by kind, not by number of openings. If each opening counted, the
  // single closing below would leave the game paused.
  EXPECT_EQ(pause_->OpenWindowCount(), 1);
  StepSeconds(2.1);
  ASSERT_TRUE(Paused());
  PauseSignals::SettingsCloseClick.Raise();  // a window that was never open
  EXPECT_TRUE(Paused());
  PauseSignals::BuildingPopupClosed.Raise();
  EXPECT_FALSE(Paused());
}

// A closing during the wait of another window that is still open keeps the pending pause.
TEST_F(PauseManagerTest, AClosingWhileAnotherWindowWaitsKeepsThePendingPause) {
  PauseSignals::ShopUIShow.Raise();
  PauseSignals::BuildingPopupOpen.Raise();
  StepSeconds(1.0);
  PauseSignals::BuildingPopupClosed.Raise();
  // The shop is still open, so its wait must still be pending.
  EXPECT_TRUE(pause_->pauseCoroutine);
  // 1.0 s and 1.1 s make 2.1 s since the openings. Had the closing restarted the wait, only 1.1 s
  // would have passed and the game would still be running.
  StepSeconds(1.1);
  EXPECT_TRUE(Paused());
}

TEST_F(PauseManagerTest, ClosingWithinTheWaitNeverPauses) {
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(1.5);
  PauseSignals::ShopUIHide.Raise();
  // With no other window open, the closing drops the wait itself at once, not just its effect
  // later.
  EXPECT_FALSE(pause_->pauseCoroutine);
  // Only 0.5 s of the wait was left, so a wait that had survived would have paused the game by
  // now.
  StepSeconds(3.0);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
  EXPECT_FALSE(log().Contains("Pause atempt"));
}

TEST_F(PauseManagerTest, ASecondOpeningRestartsTheWait) {
  PauseSignals::BuildingPopupOpen.Raise();
  StepSeconds(1.5);
  PauseSignals::BuildingPopupOpen.Raise();
  StepSeconds(1.5);  // 3 s after the first opening, 1.5 s after the second
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(pause_->pauseCoroutine);
  // 1.5 s and 0.6 s make 2.1 s since the second opening, just past the restarted wait.
  StepSeconds(0.6);
  EXPECT_TRUE(Paused());
  // A single attempt shows that the first wait was replaced and did not run on beside the second.
  EXPECT_EQ(log().Count("Pause atempt"), 1);
}

TEST_F(PauseManagerTest, DisablingResumesAndDropsAPendingPause) {
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(2.1);
  ASSERT_TRUE(Paused());
  // Disabling while paused must give the time scale back, or the game would stand still with
  // nothing left to resume it.
  pause_->SetEnabled(false);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);

  pause_->SetEnabled(true);
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(1.0);
  // Disabled halfway through the wait this time. The 2.0 s that follow bring the total to 3.0 s,
  // past the point where the pause would have come.
  pause_->SetEnabled(false);
  StepSeconds(2.0);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
  // Nobody listens while disabled.
  PauseSignals::ShopUIShow.Raise();
  // Long enough for a full wait, so a listener left behind would show as a pause.
  StepSeconds(3.0);
  EXPECT_FALSE(Paused());
}

// StepSeconds counts unscaled seconds. A wait in real time would already have paused the game at
// the first check, 3.0 s after the opening.
TEST_F(PauseManagerTest, TheWaitIsGameTime) {
  Time::Get().SetTimeScale(0.5f);  // game time runs at half the real speed
  PauseSignals::SettingsOpenClick.Raise();
  StepSeconds(3.0);  // 1.5 s of game time
  EXPECT_FALSE(Paused());
  StepSeconds(1.2);  // 2.1 s of game time
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
}

// The windows own these events under their own names; they declare them as references to the
// shared signals, and raising them through those names reaches the pause control.
struct ShopWindow {
  // A separate StaticEvent here would have a listener list of its own, and raising it would never
  // reach the pause control.
  static inline StaticEvent<>& OnShopUIShow = PauseSignals::ShopUIShow;
  static inline StaticEvent<>& OnShopUIHide = PauseSignals::ShopUIHide;
};
struct TutorialWindow {
  static inline StaticEvent<>& OnPopupOpen = PauseSignals::TutorialWindowsPopupOpen;
  static inline StaticEvent<>& OnPopupClosed = PauseSignals::TutorialWindowsPopupClosed;
};

// The table holds references to the windows' names, so each signal is raised as the window would
// raise it, and the pause and resume must follow as usual.
TEST_F(PauseManagerTest, WindowsRaiseTheSignalsUnderTheirOwnNames) {
  struct Source {
    const char* name;
    StaticEvent<>& open;
    StaticEvent<>& close;
  } sources[] = {
      {"shop", ShopWindow::OnShopUIShow, ShopWindow::OnShopUIHide},
      {"tutorial window", TutorialWindow::OnPopupOpen, TutorialWindow::OnPopupClosed},
  };
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    s.open.Raise();
    StepSeconds(2.1);
    EXPECT_TRUE(Paused());
    s.close.Raise();
    EXPECT_FALSE(Paused());
  }
}

// The restart button reloads the game scene while the settings menu has paused it.
TEST_F(PauseManagerTest, ReloadingAPausedSceneRunsAgainWithOnlyTheNewPauseControlListening) {
  // The registered scene holds nothing but a new pause control, so any listener beyond it must
  // come from the scene that was left.
  SceneManager::Get().Register(1, "game", [](Scene& s) { s.CreateObject("Pause").AddComponent<PauseManager>(); });
  PauseSignals::SettingsOpenClick.Raise();
  StepSeconds(2.1);
  ASSERT_TRUE(Paused());

  SceneManager::Get().LoadScene(1);
  Step();
  // The time scale belongs to the global Time and not to the scene; without a reset, the new scene
  // would start frozen at 0.
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
  // Looked up by name in the new scene, since pause_ belongs to the one that was replaced.
  PauseManager* fresh = scene().Find("Pause")->GetComponent<PauseManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isPaused);
  // One listener on each of the eight signals: two would mean the old control is still subscribed,
  // none that the new one never was.
  for (StaticEvent<>* e :
       {&PauseSignals::TutorialWindowsPopupOpen, &PauseSignals::BuildingPopupOpen, &PauseSignals::SettingsOpenClick,
        &PauseSignals::ShopUIShow, &PauseSignals::TutorialWindowsPopupClosed, &PauseSignals::BuildingPopupClosed,
        &PauseSignals::SettingsCloseClick, &PauseSignals::ShopUIHide})
    EXPECT_EQ(e->ListenerCount(), 1u);

  // The new control must also work, with a full wait of its own and a window other than the one
  // that paused the old scene.
  PauseSignals::BuildingPopupOpen.Raise();
  StepSeconds(2.1);
  EXPECT_TRUE(fresh->isPaused);
  EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace tw
