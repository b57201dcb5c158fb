/*
 * Checks the menu counting, the click components on buttons, the settings and Escape flow, and the
 * restart. Panels report their enabling and disabling to a MenuManager, which keeps a count and
 * raises an event for each change. The button tests click real Button components and look at what
 * their listeners did, separating listeners added by code from those wired in the scene. The
 * restart tests cover both routes: clearing saved data at once in the first scene, or after the
 * old scene has been unloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MoneyGlobalController.h"
#include "core/PauseManager.h"
#include "core/PersistentKeys.h"
#include "core/SavedDataUtility.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "interface/ButtonSetObjectActive.h"
#include "interface/ButtonSetObjectDisable.h"
#include "interface/KeyShortcut.h"
#include "interface/MenuController.h"
#include "interface/MenuManager.h"
#include "interface/PlayAnimOnClick.h"
#include "interface/RestartButton.h"
#include "interface/SettingsCloseButton.h"
#include "interface/SettingsOpenButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class MenusTest : public testing::GameTest {
 protected:
  MenuManager& MakeManager() { return scene().CreateObject("Menus").AddComponent<MenuManager>(); }
  GameObject& MakePanel(const char* name) {
    GameObject& panel = scene().CreateObject(name);
    panel.AddComponent<MenuController>();
    return panel;
  }
  // Counts the manager's two events.
  struct EventCount {
    // The handlers write to these counters by reference and their subscriptions are stored beside
    // them, so both share one lifetime. The struct must stay where it is while subscribed.
    int opened = 0, closed = 0;
    Subscriptions subs;
  };
  void Count(MenuManager& menus, EventCount& count) {
    count.subs += menus.MenuOpened.Subscribe([&count] { ++count.opened; });
    count.subs += menus.MenuClosed.Subscribe([&count] { ++count.closed; });
  }
};

TEST_F(MenusTest, PanelsCountFromEnablingToDisablingAndEveryClosingIsRaised) {
  MenuManager& menus = MakeManager();
  EventCount count;
  Count(menus, count);
  GameObject& a = MakePanel("a");
  GameObject& b = MakePanel("b");
  Step();
  EXPECT_EQ(menus.OpenMenuCount(), 2);
  EXPECT_EQ(count.opened, 2) << "counted once each, not again at the first frame";
  // Closing one of two panels raises the event although a menu is still open: it reports each
  // closing, not the moment the count reaches zero.
  a.SetActive(false);
  EXPECT_TRUE(menus.HasOpenedMenu());
  EXPECT_EQ(count.closed, 1);
  b.SetActive(false);
  EXPECT_FALSE(menus.HasOpenedMenu());
  EXPECT_EQ(count.closed, 2);
  // Opened and closed with no step between, so a panel that never lives through a frame while
  // shown must still give one opening and one closing.
  a.SetActive(true);
  a.SetActive(false);
  EXPECT_EQ(count.opened, 3);
  EXPECT_EQ(count.closed, 3);
  EXPECT_FALSE(log().Contains(MenuManager::kNegativeCountError));
}

TEST_F(MenusTest, AnUnmatchedCloseLogsTheErrorStaysAtZeroAndIsStillRaised) {
  MenuManager& menus = MakeManager();
  EventCount count;
  Count(menus, count);
  Step();
  // Called directly, without a panel behind it, to force a close that no opening matches.
  menus.OnMenuClosed();
  EXPECT_TRUE(log().Contains(MenuManager::kNegativeCountError, LogLevel::Error));
  EXPECT_EQ(menus.OpenMenuCount(), 0);
  EXPECT_EQ(count.closed, 1);
  menus.OnMenuOpened();
  EXPECT_TRUE(menus.HasOpenedMenu()) << "the next opening counts from zero, not from -1";
}

TEST_F(MenusTest, APanelEnabledBeforeTheManagerIsCountedAtItsFirstFrame) {
  MenuManager* menus = nullptr;
  GameObject* early = nullptr;
  scene().Assemble([&] {
    early = &MakePanel("early");  // wakes before the manager does
    menus = &MakeManager();
  });
  // Waking found no manager, so the panel stays marked as not handled and reports itself at its
  // first frame instead.
  EXPECT_FALSE(early->GetComponent<MenuController>()->WasHandled());
  Step();
  EXPECT_EQ(menus->OpenMenuCount(), 1);
  // The late opening has to be matched by exactly one close, bringing the count from 1 back to 0
  // and not below.
  early->SetActive(false);
  EXPECT_EQ(menus->OpenMenuCount(), 0);
  EXPECT_FALSE(log().Contains(MenuManager::kNegativeCountError));
}

TEST_F(MenusTest, WithoutAManagerPanelsCountNothing) {
  GameObject& panel = MakePanel("alone");
  // Covers switching off and on, and then a first frame, all with no manager to report to. The
  // panel ends up hidden, so the later manager has nothing to count.
  panel.SetActive(false);
  panel.SetActive(true);
  Step();
  panel.SetActive(false);
  Step();
  // A manager made afterwards starts from nothing.
  MenuManager& menus = MakeManager();
  Step();
  EXPECT_EQ(menus.OpenMenuCount(), 0);
  EXPECT_FALSE(log().Contains(MenuManager::kNegativeCountError));
}

TEST_F(MenusTest, DisablingAnObjectSwitchTakesEveryCodeListenerOffTheButtonButNotTheScenesOwn) {
  GameObject& target = scene().CreateObject("target");
  GameObject& o = scene().CreateObject("button");
  auto& button = o.AddComponent<Button>();
  auto& disable = o.AddComponent<ButtonSetObjectDisable>();
  disable.objectToDisable = &target;
  o.AddComponent<ButtonOnClickEventCaller>();  // attaches itself once, at creation
  int announced = 0, wired = 0, byCode = 0;
  Subscription any = ButtonOnClickEventCaller::OnAnyButtonClick.Subscribe([&](GameObject*) { ++announced; });
  Subscription other = button.onClick.Subscribe([&] { ++byCode; });
  // SubscribeScene stands for wiring made in the scene, kept apart from listeners added through
  // Subscribe. The disabling below removes only the latter.
  button.onClick.SubscribeScene([&] { ++wired; });
  Step();
  button.Click();
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(byCode, 1);
  EXPECT_EQ(wired, 1);

  // Switching the object off makes the disable component clear the button's code listeners, and
  // switching it on attaches that component's own again. The target is shown once more so that the
  // next click has something to hide.
  o.SetActive(false);
  o.SetActive(true);
  target.SetActive(true);
  Step();
  EXPECT_TRUE(button.Click());
  EXPECT_FALSE(target.ActiveSelf()) << "the switch attached itself again when enabled";
  EXPECT_EQ(announced, 1) << "a listener attached at creation does not come back";
  EXPECT_EQ(byCode, 1) << "another component's listener went too";
  EXPECT_FALSE(other.Active());
  EXPECT_EQ(wired, 2) << "the scene's wiring stays";
}

TEST_F(MenusTest, ObjectSwitchesAndTheAnimationButtonActOnlyWhileEnabled) {
  GameObject& target = scene().CreateObject("target");
  target.SetActive(false);
  GameObject& o = scene().CreateObject("button");
  auto& button = o.AddComponent<Button>();
  auto& activate = o.AddComponent<ButtonSetObjectActive>();
  activate.objectToActivate = &target;
  auto& animation = scene().CreateObject("animated").AddComponent<LegacyAnimation>();
  // With automatic play off, the click is the only thing here that starts the clip.
  animation.playAutomatically = false;
  animation.AddClip({"Open", 1.0f, WrapMode::Once, {}});
  auto& play = o.AddComponent<PlayAnimOnClick>();
  play.animName = "Open";
  play.anim = &animation;
  Step();
  Time::Get().SetTimeScale(0);  // paused: the clip runs in real time all the same
  button.Click();
  EXPECT_TRUE(target.ActiveSelf());
  Step(6);
  ASSERT_NE(animation.State("Open"), nullptr);
  EXPECT_GT(animation.State("Open")->time, 0.05f);

  // The clip plays once and ends by itself, so if it were playing after the next click, that click
  // would have started it.
  Step(70);  // past the clip's end
  EXPECT_FALSE(animation.IsPlaying("Open"));
  target.SetActive(false);
  // Only the two components are disabled; the button stays enabled and still takes the click.
  activate.SetEnabled(false);
  play.SetEnabled(false);
  button.Click();
  Step();
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_FALSE(animation.IsPlaying("Open"));
}

TEST_F(MenusTest, TheSettingsButtonsPauseAndResumeAndEscapeTogglesTheMenu) {
  auto& pause = scene().CreateObject("Pause").AddComponent<PauseManager>();
  GameObject& panel = scene().CreateObject("panel");
  // The close button is a child of the panel, so it is inactive whenever the panel is hidden.
  GameObject& close = scene().CreateObject("close", &panel);
  auto& closeButton = close.AddComponent<Button>();
  close.AddComponent<SettingsCloseButton>();
  closeButton.onClick.SubscribeScene([&panel] { panel.SetActive(false); });
  GameObject& open = scene().CreateObject("open");
  auto& openButton = open.AddComponent<Button>();
  open.AddComponent<SettingsOpenButton>();
  open.AddComponent<ButtonSetObjectActive>().objectToActivate = &panel;
  auto& escape = scene().CreateObject("escape").AddComponent<KeyShortcut>();
  // While the panel is hidden its close button cannot act, so Escape opens the menu. Once the
  // panel is shown both buttons are active, and the press must still leave it closed.
  escape.buttons = {&closeButton, &openButton};
  panel.SetActive(false);
  Step();
  auto pressEscape = [&] {
    // The key is held for one step and then released, so the next call counts as a new press.
    Input::Get().SetKey(Key::Escape, true);
    Step();
    Input::Get().SetKey(Key::Escape, false);
  };
  pressEscape();
  EXPECT_TRUE(panel.ActiveSelf());
  // The pause may follow the panel's appearance with a delay, so it is waited for, whereas
  // resuming is checked right after the closing press.
  StepUntil([&] { return pause.isPaused; }, 5);
  EXPECT_TRUE(pause.isPaused);
  EXPECT_EQ(Time::Get().TimeScale(), 0.0f);
  pressEscape();
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_FALSE(pause.isPaused);
  EXPECT_EQ(Time::Get().TimeScale(), 1.0f);
}

TEST_F(MenusTest, RestartFromTheFirstSceneClearsAtOnceReloadsNothingAndCounts) {
  engine().scenes().Register(RestartButton::kFirstSceneIndex, "Start",
                             [](Scene& s) { s.CreateObject("Telemetry").AddComponent<Statistics>(); });
  // The first scene is made the active one beforehand, which is the condition for a restart that
  // loads nothing.
  engine().scenes().LoadSceneNow(RestartButton::kFirstSceneIndex);
  Step();
  MoneyGlobalController::AddMoney(50, "test");
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 3);
  GameObject* telemetry = scene().Find("Telemetry");
  // The checks that follow come before any step, so the money and the tutorial progress must be
  // cleared within this call.
  RestartButton::Restart();
  EXPECT_FALSE(engine().scenes().LoadPending());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::CompletedTutorialStages));
  Step();
  EXPECT_EQ(scene().Find("Telemetry"), telemetry) << "the same scene goes on";
  ASSERT_NE(Statistics::Instance(), nullptr);
  // The default of 0 would appear if the metric were missing, so reading 1 shows that the restart
  // was counted and not lost in the clearing.
  EXPECT_EQ(Statistics::Instance()->GetIntMetric(RestartButton::kRestartMetric, 0), 1);
}

// Saves on its way out, as a building site does when the visit it is in ends with the scene.
class SavesOnTheWayOut : public Component {
 public:
  // Runs while the old scene is being taken down. Data cleared already when the restart was
  // requested would be followed by this write, and 999 would survive into the new game.
  void OnDisable() override { PlayerPrefs::SetInt(PersistentKeys::CurrentMoney, 999); }
};

TEST_F(MenusTest, RestartFromTheGameClearsOnlyOnceTheOldSceneHasStoppedSaving) {
  engine().scenes().Register(RestartButton::kFirstSceneIndex, "Start", [](Scene&) {});
  engine().scenes().Register(1, "Game", [](Scene& s) { s.CreateObject("site").AddComponent<SavesOnTheWayOut>(); });
  engine().scenes().LoadSceneNow(1);
  Step();
  RestartButton::Restart();
  EXPECT_TRUE(engine().scenes().LoadPending());
  // The pending load happens in this step: the old scene is disabled and writes its 999, and the
  // clearing has to come after that.
  Step();
  EXPECT_EQ(engine().scenes().ActiveSceneIndex(), RestartButton::kFirstSceneIndex);
  EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::CurrentMoney)) << "the old scene's last save was cleared too";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
}

}  // namespace
}  // namespace tw
