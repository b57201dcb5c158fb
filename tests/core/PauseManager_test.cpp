#include <gtest/gtest.h>

#include "core/PauseManager.h"
#include "core/PauseSignals.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class PauseManagerTest : public EngineTest {
 protected:
  PauseManagerTest() {
    pause_ = &scene().CreateObject("Pause").AddComponent<PauseManager>();
    Step();
  }
  bool Paused() const { return pause_->isPaused; }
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
      {"building popup closed by settings close", &PauseSignals::BuildingPopupOpen, &PauseSignals::SettingsCloseClick},
  };
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    log().ClearCaptured();
    s.open->Raise();
    StepSeconds(1.9);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
    StepSeconds(0.2);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
    EXPECT_TRUE(log().Contains("Pause atempt", LogLevel::Info));

    // Paused: game time stands still.
    double before = Time::Get().TimeSinceStart();
    StepSeconds(1.0);
    EXPECT_EQ(Time::Get().TimeSinceStart(), before);

    s.close->Raise();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
    EXPECT_TRUE(log().Contains("Unpause atempt", LogLevel::Info));
  }
}

TEST_F(PauseManagerTest, ClosingWithinTheWaitNeverPauses) {
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(1.5);
  PauseSignals::ShopUIHide.Raise();
  EXPECT_FALSE(pause_->pauseCoroutine);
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
  StepSeconds(0.6);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(log().Count("Pause atempt"), 1);
}

TEST_F(PauseManagerTest, DisablingResumesAndDropsAPendingPause) {
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(2.1);
  ASSERT_TRUE(Paused());
  pause_->SetEnabled(false);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);

  pause_->SetEnabled(true);
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(1.0);
  pause_->SetEnabled(false);
  StepSeconds(2.0);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
  // Nobody listens while disabled.
  PauseSignals::ShopUIShow.Raise();
  StepSeconds(3.0);
  EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace tw
