/*
 * Drives the tutorial's helper components in small scenes built by hand: a route line with its
 * marker, the pop-up windows, the hero upgrade page, and the booster tutorial that leads a route
 * to a station. The route, the windows and the hero page are built under an inactive root, get
 * their fields filled, and wake when the root is activated. The tests then act through buttons,
 * signals or direct calls, and read the outcome from active flags, label texts, stored prefs and
 * counters that subscriptions raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/UpgradeBuilding.h"
#include "core/PauseSignals.h"
#include "core/PersistentKeys.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progression/BoosterSignals.h"
#include "progression/PlayerUpgradeSystem.h"
#include "tests/support/game/GameTest.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialBoosterManager.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialShopRequests.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {
namespace {

class TutorialHelpers : public testing::GameTest {
 protected:
  // An object that wakes only once its fields are set, as the scene wires it.
  GameObject& Dormant(const char* name, GameObject* parent = nullptr) {
    // The object is switched off before the caller adds a component. The caller has to activate it
    // once the fields are filled, or nothing on it wakes.
    GameObject& o = scene().CreateObject(name, parent);
    o.SetActive(false);
    return o;
  }

  // Builds a route with a gap of 1 at the source and 2 at the target. The line and the marker are
  // children with active flags of their own, so either can be hidden while the route stays up. A
  // second call would overwrite the marker field.
  TutorialRouteController& MakeRoute(GameObject& source) {
    GameObject& o = Dormant("Route");
    GameObject& line = scene().CreateObject("Line", &o);
    line.AddComponent<LineRenderer>();
    marker = &scene().CreateObject("Marker", &o);
    auto& route = o.AddComponent<TutorialRouteController>();
    route.source = &source;
    route.lineRenderer = line.GetComponent<LineRenderer>();
    route.targetMarker = marker;
    route.offsetFromSource = 1;
    route.offsetFromTarget = 2;
    // Activation comes last because waking needs the fields above. The route switches itself off
    // again as it wakes, so the caller gets a hidden one.
    o.SetActive(true);
    return route;
  }

  GameObject* marker = nullptr;
};

TEST_F(TutorialHelpers, TheRouteRunsBetweenItsGapsAndHidesItsLineForATargetTooCloseButKeepsTheMarker) {
  GameObject& lifeguard = scene().CreateObject("Lifeguard");
  TutorialRouteController& route = MakeRoute(lifeguard);
  EXPECT_FALSE(route.gameObject().ActiveSelf()) << "hidden until a route is shown";
  // The two gaps together, squared: (1 + 2) * (1 + 2) = 9.
  EXPECT_FLOAT_EQ(route.MinDistanceSquared(), 9.0f);
  GameObject& target = scene().CreateObject("Site");
  LineRenderer& line = *route.lineRenderer;

  struct Case {
    const char* name;
    Vec3 at;
    bool lineShown;
  };
  // With the source at the origin, 10 squared is 100, above 9, so the line runs from z = 1 to z =
  // 10 - 2 = 8. For 2.5 the square is 6.25, below 9: the ends would fall at 1 and 0.5 and cross.
  // The far case goes first, so the near one has to hide a line that is already shown.
  const Case cases[] = {{"far: a line from 1 past the lifeguard to 2 short of the site", {0, 0, 10}, true},
                        {"within the two gaps: no line", {0, 0, 2.5f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.transform().SetPosition(c.at);
    route.ShowRoute(&target.transform(), true, {0, 2, 0});
    Step();
    EXPECT_TRUE(route.gameObject().ActiveSelf());
    EXPECT_EQ(line.gameObject().ActiveSelf(), c.lineShown);
    if (c.lineShown) {
      EXPECT_NEAR(line.GetPosition(0).z, 1.0f, 1e-4);
      EXPECT_NEAR(line.GetPosition(1).z, c.at.z - 2.0f, 1e-4);
    }
    ASSERT_TRUE(marker->ActiveSelf());
    // The marker stands at the target plus the offset passed to ShowRoute, (0, 2, 10) in the far
    // case; the gaps do not move it.
    EXPECT_NEAR(Vec3::Distance(marker->transform().Position(), c.at + Vec3{0, 2, 0}), 0, 1e-4);
  }

  // No Step follows here, so the marker has to go within the call itself.
  route.ShowRoute(&target.transform(), false, {});
  EXPECT_FALSE(marker->ActiveSelf()) << "a route without its marker";
  route.HideRoute();
  EXPECT_FALSE(route.gameObject().ActiveSelf());
  EXPECT_EQ(route.Target(), nullptr);
}

// Fixture with one content object per window list. The index in contents follows the order of the
// lists in SetUp, from 0 for the pier to 4 for the money window, and the case table below relies
// on it.
class TutorialWindows : public TutorialHelpers {
 protected:
  void SetUp() override {
    GameObject& root = Dormant("TutorialWindows");
    GameObject& okObject = scene().CreateObject("Ok", &root);
    ok = &okObject.AddComponent<Button>();
    okText = &scene().CreateObject("OkText", &root).AddComponent<Label>();
    title = &scene().CreateObject("Title", &root).AddComponent<Label>();
    windows = &root.AddComponent<TutorialWindowsUI>();
    windows->parentObj = &root;
    windows->OkBtn = ok;
    windows->OkBtnText = okText;
    windows->popupName = title;
    // Loops over pointers to the component's own lists, so emplace_back fills those lists and not
    // copies of them.
    for (auto* content : {&windows->pierLevelUpWindow, &windows->barLevelUpWindow, &windows->towerLevelUpWindow,
                          &windows->upgradeLevelUpWindow, &windows->moneyPickUpWindow}) {
      GameObject& o = scene().CreateObject("Content", &root);
      content->emplace_back(&o);
      contents.push_back(&o);
    }
    root.SetActive(true);
    // Subscribed after the root has woken, so the counters start at zero whatever waking raised.
    opened = PauseSignals::TutorialWindowsPopupOpen.Subscribe([this] { ++opens; });
    closed = PauseSignals::TutorialWindowsPopupClosed.Subscribe([this] { ++closes; });
  }
  // Adds up each object's own active flag as 0 or 1, so content left switched on is counted even
  // while the root is hidden.
  int Shown() const {
    int n = 0;
    for (GameObject* o : contents) n += o->ActiveSelf();
    return n;
  }

  TutorialWindowsUI* windows = nullptr;
  Button* ok = nullptr;
  Label* okText = nullptr;
  Label* title = nullptr;
  std::vector<GameObject*> contents;
  int opens = 0, closes = 0;
  // Fields, so that they outlast SetUp. Declared after the counters, they are also destroyed
  // before them.
  Subscription opened, closed;
};

TEST_F(TutorialWindows, EachOperationShowsItsOwnContentAloneWithItsTitle) {
  EXPECT_FALSE(windows->parentObj->ActiveSelf()) << "closed at creation";
  EXPECT_EQ(Shown(), 0);
  struct Case {
    // A plain function pointer is enough, since the lambdas capture nothing and get the window as
    // an argument.
    void (*open)(TutorialWindowsUI&);
    int content;
    const char* title;
  };
  const Case cases[] = {
      {[](TutorialWindowsUI& w) { w.ActivatePierBuildingLevelupWindow(); }, 0, "construction complete"},
      {[](TutorialWindowsUI& w) { w.ActivateBarBuildingLevelupWindow(); }, 1, "Entertainment"},
      {[](TutorialWindowsUI& w) { w.ActivateTowerBuildingLevelupWindow(); }, 2, "Service"},
      {[](TutorialWindowsUI& w) { w.ActivateUpgradeBuildingLevelupWindow(); }, 3, "Equipment"},
      {[](TutorialWindowsUI& w) { w.ActivateMoneyPickUpWindow(); }, 4, "your reward"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    c.open(*windows);  // replaces what was shown, without a close
    EXPECT_TRUE(windows->parentObj->ActiveSelf());
    // A count of one, together with the active flag of the expected content, proves that the
    // previous case's content was hidden.
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(contents[c.content]->ActiveSelf());
    EXPECT_EQ(title->Text(), c.title);
    EXPECT_EQ(okText->Text(), "OK");
    EXPECT_EQ(opens, ++n);
    EXPECT_EQ(closes, 0);
  }
}

TEST_F(TutorialWindows, OkRunsTheWaitingHandlersWhileTheContentIsShownThenClosesOnce) {
  windows->ActivateMoneyPickUpWindow();
  // Recorded inside the handler, because after the click the content is already gone. The -1 shows
  // up in the checks if the handler never ran.
  int shownDuringOk = -1, closesDuringOk = -1;
  Subscription wait = windows->OnOkBtnPressed.Subscribe([&] {
    shownDuringOk = Shown();
    closesDuringOk = closes;
  });
  ASSERT_TRUE(ok->Click());
  EXPECT_EQ(shownDuringOk, 1);
  EXPECT_EQ(closesDuringOk, 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(windows->parentObj->ActiveSelf()) << "the root stays up; only its contents close";
}

// Fixture for the hero page. The card starts hidden while the ladder and the pop-up start shown,
// so every change the test expects is a real switch of a flag.
class HeroTutorialLayer : public TutorialHelpers {
 protected:
  void SetUp() override {
    scene().CreateObject("Progression").AddComponent<PlayerUpgradeSystem>();
    GameObject& page = Dormant("HeroPage");
    shown = &scene().CreateObject("TutorialCard", &page);
    shown->SetActive(false);
    normal = &scene().CreateObject("Ladder", &page);
    popup = &scene().CreateObject("Popup", &page);
    button = &scene().CreateObject("Button", &page).AddComponent<Button>();
    name = &scene().CreateObject("Name", &page).AddComponent<Label>();
    capacity = &scene().CreateObject("Capacity", &page).AddComponent<Label>();
    layer = &page.AddComponent<PlayerTutorialUpgradeUI>();
    layer->contentToShow.emplace_back(shown);
    layer->contentToHide.emplace_back(normal);
    layer->alwaysHide = popup;
    layer->btnToFinishTutorial = button;
    layer->upgradeName = name;
    layer->capacityText = capacity;
    page.SetActive(true);
  }
  GameObject *shown = nullptr, *normal = nullptr, *popup = nullptr;
  Button* button = nullptr;
  Label *name = nullptr, *capacity = nullptr;
  PlayerTutorialUpgradeUI* layer = nullptr;
};

TEST_F(HeroTutorialLayer, TheButtonBringsThePageBackAnnouncesItselfThenGrantsTheFirstHeroLevelOnce) {
  EXPECT_FALSE(popup->ActiveSelf()) << "hidden at creation";
  layer->ShowTutorialUpgradeUI();
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(normal->ActiveSelf());
  int levelWhenAnnounced = -1, announced = 0;
  Subscription s = layer->OnTutorialButtonPressed.Subscribe([&] {
    ++announced;
    // Read at the moment of the announcement: 0 here and 1 after the click shows that the grant
    // comes second.
    levelWhenAnnounced = PlayerUpgradeSystem::GetCurrentUpgradeLevel();
  });
  ASSERT_TRUE(button->Click());
  EXPECT_TRUE(normal->ActiveSelf()) << "the page's own content is back";
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(levelWhenAnnounced, 0) << "announced before the level is granted";
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  // The first hero level raises capacity and swim together, and both are already stored when the
  // click returns.
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::CapacityUpgradeLevel, 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::SwimUpgradeLevel, 0), 1);
  ASSERT_TRUE(button->Click());
  EXPECT_EQ(announced, 1) << "the handler removed itself";
}

TEST_F(HeroTutorialLayer, APopUpOfALevelShowsItsInfoAndAnIndexOutsideTheListIsAnErrorThatShowsNothing) {
  // Capture has to start before the call whose error is looked for.
  Log::Get().StartCapture();
  layer->ShowUpgradePopUp(0);  // the list starts empty
  EXPECT_TRUE(Log::Get().Contains("PlayerTutorialUpgradeUI: no upgrade info at index 0 (of 0)", LogLevel::Error));
  EXPECT_EQ(name->Text(), "");

  // Two entries make 0 and 1 the valid indexes, so -1 and 2 below are the nearest values outside
  // on either side.
  layer->upgradeInfos = {{"Rope", 2, "rope"}, {"Life vest", 3, "vest"}};
  layer->ShowUpgradePopUp(1);
  EXPECT_EQ(name->Text(), "Life vest");
  EXPECT_EQ(capacity->Text(), "3 person");
  layer->ShowUpgradePopUp(-1);
  layer->ShowUpgradePopUp(2);
  EXPECT_EQ(name->Text(), "Life vest") << "an index outside the list changes nothing";
}

TEST_F(TutorialHelpers, TheBoosterTutorialLeadsToTheStationOnceAndOpensTheBoosterTab) {
  GameObject& lifeguard = scene().CreateObject("Lifeguard");
  TutorialRouteController& route = MakeRoute(lifeguard);
  GameObject& station = scene().CreateObject("Station");
  // This object is not dormant, so the station is set after the component is added; it has to be
  // there by the time the first signal arrives. The manager is handed no route, yet the signal
  // sets the target of the one made above.
  scene().CreateObject("BoosterTutorial").AddComponent<TutorialBoosterManager>().upgradeBuilding = &station;
  int tabs = 0;
  Subscription tab = TutorialShopRequests::ActivateBoosterTab.Subscribe([&] { ++tabs; });

  BoosterSignals::LastChargeSpent.Raise(BoosterType::Speed);
  EXPECT_EQ(PlayerPrefs::GetInt("WasBoosterTutorialAlreadyShowed", 0), 1);
  EXPECT_EQ(route.Target(), &station.transform());
  // Opening the shop ends the tutorial: it requests the booster tab and hides the route within the
  // same call.
  UpgradeBuilding::OnUpgradeBuildingActivated.Raise();
  EXPECT_EQ(tabs, 1);
  EXPECT_FALSE(route.gameObject().ActiveSelf()) << "the route is hidden once the shop is open";

  // The last charge of a booster spent again: no second tutorial.
  BoosterSignals::LastChargeSpent.Raise(BoosterType::Lifebuoy);
  // Speed started the first tutorial and Lifebuoy was spent now, so the stored mark is shared by
  // the two and not kept per booster.
  EXPECT_FALSE(route.gameObject().ActiveSelf());
  // Opening the shop with no tutorial running must not request the tab, so the count stays at 1.
  UpgradeBuilding::OnUpgradeBuildingActivated.Raise();
  EXPECT_EQ(tabs, 1);
}

}  // namespace
}  // namespace tw
