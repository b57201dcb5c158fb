/*
 * Raises game events and button clicks and checks which vibration requests reach the desktop
 * device, read from its play counts. A handler placed in the scene turns the events into requests,
 * while some tests call the service directly and need no handler. Each request passes the on/off
 * setting, which is cached for the run and backed by the stored preferences, so a test that
 * changes the store must start a new run before the change is seen. The other tests cover the
 * toggle button, the statistics metric and the file the device writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "feedback/HapticButton.h"
#include "feedback/HapticHandler.h"
#include "feedback/HapticService.h"
#include "feedback/PlayerAudioController.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkController.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class Haptics : public testing::GameTest {
 protected:
  // The cast is to a reference, so it throws std::bad_cast if another haptics implementation is
  // installed, instead of handing back null.
  DesktopHaptics& Device() { return dynamic_cast<DesktopHaptics&>(IHaptics::Get()); }
  // Tests that raise game events call this first; the events become vibration requests through the
  // handler.
  HapticHandler& MakeHandler() { return scene().CreateObject("Haptics").AddComponent<HapticHandler>(); }
};

TEST_F(Haptics, TheSettingIsOnOnlyWhenTheStoreHoldsOne) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // An absent value counts as on, but a stored one must equal exactly 1: 2 and -1 both read as
  // off, so a plain nonzero check would fail here.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Clears what the previous case stored; without it the absent case would depend on its place
    // in the table.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(PersistentKeys::HapticState, *c.stored);
    StaticState::ResetAll();  // as a new run does: the setting is read once per run
    EXPECT_EQ(HapticService::VibrationEnabled(), c.on);
    // Comparing with the count taken beforehand keeps each case independent of the plays made by
    // earlier ones.
    const int before = Device().PlayCount();
    HapticService::TriggerSuccess();
    EXPECT_EQ(Device().PlayCount() - before, c.on ? 1 : 0);
  }
}

// The setting is read once for the whole run: a scene load keeps it, and a value written to the
// store by another path shows only in the next run.
TEST_F(Haptics, TheSettingReadOnceLastsTheRunThroughSceneLoads) {
  PlayerPrefs::SetInt(PersistentKeys::HapticState, 1);
  ASSERT_TRUE(HapticService::VibrationEnabled());
  // The store now disagrees with the cached value, so a scene load that read it again would turn
  // the next expectation false.
  PlayerPrefs::SetInt(PersistentKeys::HapticState, 0);
  scene().Clear();  // as a scene load does
  EXPECT_TRUE(HapticService::VibrationEnabled()) << "kept through the load";
  HapticService::SetVibrationEnabled(false);
  scene().Clear();
  EXPECT_FALSE(HapticService::VibrationEnabled()) << "a write through the service is kept as well";
  // Store and cache disagree again, this time with the cache off, so only a fresh read can give
  // true after the restart.
  PlayerPrefs::SetInt(PersistentKeys::HapticState, 1);
  Restart();
  EXPECT_TRUE(HapticService::VibrationEnabled()) << "the next run reads the store";
}

TEST_F(Haptics, WritingTheSettingStoresItReportsItAndIsSeenAtOnce) {
  // Created before the service, because the service reports the metric at its own creation and the
  // statistics must be there to receive it.
  auto& statistics = scene().CreateObject("Statistics").AddComponent<Statistics>();
  scene().CreateObject("Service").AddComponent<HapticService>();
  EXPECT_EQ(statistics.GetIntMetric("vibra_off", -1), 1) << "reported at creation, 1 while on";
  HapticService::SetVibrationEnabled(false);
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HapticState, -1), 0);
  EXPECT_EQ(statistics.GetIntMetric("vibra_off", -1), 0);
  HapticService::TriggerWarning();
  EXPECT_EQ(Device().PlayCount(), 0);
  // A write to the store by another path is not seen while the cache holds.
  PlayerPrefs::SetInt(PersistentKeys::HapticState, 1);
  EXPECT_FALSE(HapticService::VibrationEnabled());
}

TEST_F(Haptics, EachEventAsksForItsKind) {
  MakeHandler();
  // This object has neither a Button nor a HapticButton; the same click event is raised with each
  // of the two objects, and the expected kind differs.
  GameObject& plain = scene().CreateObject("PlainButton");
  GameObject& toggle = scene().CreateObject("VibrationButton");
  toggle.AddComponent<Button>();
  toggle.AddComponent<HapticButton>();
  struct Case {
    const char* event;
    std::function<void()> raise;
    HapticKind kind;
  };
  const Case cases[] = {
      {"money added", [] { MoneyGlobalController::OnMoneyAdded.Raise(1, "coin"); }, HapticKind::SoftImpact},
      {"money spent", [] { MoneyGlobalController::OnMoneySpent.Raise(1, "site"); }, HapticKind::SoftImpact},
      {"picked up", [] { DrownedAgent::OnAnyNPCPickedUp.Raise(); }, HapticKind::Selection},
      {"thrown ashore", [] { DrownedPuller::ThrowingSequenceStarted.Raise(); }, HapticKind::SoftImpact},
      {"lifebuoy", [] { PlayerLifebuoyBooster::OnBoosterCasted.Raise(BoosterType::Lifebuoy); }, HapticKind::Warning},
      {"speed", [] { PlayerSpeedUpBooster::OnBoosterCasted.Raise(BoosterType::Speed); }, HapticKind::Failure},
      {"power", [] { PlayerPowerUpBooster::OnBoosterCasted.Raise(BoosterType::Power); }, HapticKind::Failure},
      {"into the water", [] { PlayerAudioController::OnPlayerSteppedInWater.Raise(); }, HapticKind::SoftImpact},
      {"vibration button", [&] { ButtonOnClickEventCaller::OnAnyButtonClick.Raise(&toggle); }, HapticKind::Warning},
      {"other button", [&] { ButtonOnClickEventCaller::OnAnyButtonClick.Raise(&plain); }, HapticKind::Selection},
      {"saved from shark", [] { SharkController::OnNPCSavedFromShark.Raise(); }, HapticKind::MediumImpact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Two counts are needed: the total rules out an extra request of another kind, and the count
    // per kind proves the right one was made. For "power" the total goes from 6 to 7 and Failure
    // from 1 to 2, since "speed" already asked for one.
    const int total = Device().PlayCount(), ofKind = Device().PlayCount(c.kind);
    c.raise();
    EXPECT_EQ(Device().PlayCount() - total, 1);
    EXPECT_EQ(Device().PlayCount(c.kind) - ofKind, 1);
  }
}

TEST_F(Haptics, SeveralPickupsInOneFrameAskSeveralTimesAndNothingWhileOff) {
  MakeHandler();
  // No frame is stepped between the raises, so merging requests within a frame would give fewer
  // than 3.
  for (int i = 0; i < 3; ++i) MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  EXPECT_EQ(Device().PlayCount(HapticKind::SoftImpact), 3);
  HapticService::SetVibrationEnabled(false);
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  DrownedAgent::OnAnyNPCPickedUp.Raise();
  // The total stays at the 3 from before, although two more events were raised while off.
  EXPECT_EQ(Device().PlayCount(), 3);
}

// A press on the vibration toggle that also carries the click-event caller: the pattern is
// asked for after the toggle's own click handling, so turning vibration on is felt.
TEST_F(Haptics, TheVibrationButtonTogglesTwiceBackToWhereItStarted) {
  MakeHandler();
  GameObject *onObject = nullptr, *offObject = nullptr;
  Button* pressed = nullptr;
  // The objects are created inside the callback, so pointers declared outside carry them to the
  // checks below. The images are assigned here too, and must already match the setting before the
  // first click.
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("VibrationButton");
    GameObject& on = *(onObject = &scene().CreateObject("On", &o));
    GameObject& off = *(offObject = &scene().CreateObject("Off", &o));
    pressed = &o.AddComponent<Button>();
    auto& toggle = o.AddComponent<HapticButton>();
    toggle.imageOn = &on;
    toggle.imageOff = &off;
    o.AddComponent<ButtonOnClickEventCaller>();
  });
  Button& button = *pressed;
  GameObject& on = *onObject;
  GameObject& off = *offObject;
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());

  button.Click();
  EXPECT_FALSE(HapticService::VibrationEnabled());
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HapticState, -1), 0);
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  EXPECT_EQ(Device().PlayCount(), 0) << "turned off before the pattern was asked for";

  button.Click();
  EXPECT_TRUE(HapticService::VibrationEnabled());
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HapticState, -1), 1);
  EXPECT_TRUE(on.ActiveSelf());
  // One Warning and a total of one show that the press was not also answered as an ordinary button
  // with a Selection.
  EXPECT_EQ(Device().PlayCount(HapticKind::Warning), 1);
  EXPECT_EQ(Device().PlayCount(), 1);
}

TEST_F(Haptics, TheDesktopAdapterWritesOneLinePerRequest) {
  MakeHandler();
  DrownedAgent::OnAnyNPCPickedUp.Raise();
  SharkController::OnNPCSavedFromShark.Raise();
  std::string text;
  // Read while the game is still running, so each line has to be in the file by the time its
  // request returns.
  ASSERT_TRUE(DataFolder::Get().ReadText(DesktopHaptics::kFileName, text));
  // The closing brace in the searched text makes the kind the last field of its record; adding a
  // field after it breaks this match.
  EXPECT_NE(text.find(R"("kind":"Selection"})"), std::string::npos);
  EXPECT_NE(text.find(R"("kind":"MediumImpact"})"), std::string::npos);
  // Counts line ends, so the last record must finish with a newline as well.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
}  // namespace tw
