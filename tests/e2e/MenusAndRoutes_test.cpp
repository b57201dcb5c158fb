#include <gtest/gtest.h>

#include <map>
#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingPopup.h"
#include "buildings/NearestAviableBuildingRouteManager.h"
#include "buildings/NearestMoneyRouteManager.h"
#include "content/BeachMenus.h"
#include "core/MoneyGlobalController.h"
#include "core/PauseManager.h"
#include "core/PersistentKeys.h"
#include "interface/BuildingIndicatorControllerBase.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/RestartButton.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/presentation/Animator.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "telemetry/Statistics.h"
#include "progression/ShopUI.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class MenusAndRoutes : public testing::BeachFixture {
 protected:
  void Start() {
    LoadBeach();
    Step(2);
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
  }
  BuildingController& Site(const std::string& id) {
    for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    ADD_FAILURE() << "no site " << id;
    return *BuildingGlobalController::Instance()->buildingControllersList.front();
  }
  int Remaining(BuildingController& site) {
    const BuildingState& s = site.GetBuildingState();
    return s.moneyToBuild - s.currentMoneyProgress;
  }
  void StandAt(Vec3 p) {
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    StepPhysics(2);
  }
  Button& ButtonNamed(const char* name) {
    GameObject* o = Named(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<Button>();
  }

  GameObject* lifeguard = nullptr;
};

// What the two routes last asked the indicators for.
struct RouteWatch {
  Transform* building = nullptr;
  Transform* money = nullptr;
  int buildingShows = 0, buildingHides = 0, moneyShows = 0, moneyHides = 0;
  Subscriptions subs;
  RouteWatch() {
    subs += NearestAviableBuildingRouteManager::OnNeedShowRoute.Subscribe([this](Transform* t) {
      building = t;
      ++buildingShows;
    });
    subs += NearestAviableBuildingRouteManager::OnNeedHideRoute.Subscribe([this] {
      building = nullptr;
      ++buildingHides;
    });
    subs += NearestMoneyRouteManager::OnNeedShowRoute.Subscribe([this](Transform* t) {
      money = t;
      ++moneyShows;
    });
    subs += NearestMoneyRouteManager::OnNeedHideRoute.Subscribe([this] {
      money = nullptr;
      ++moneyHides;
    });
  }
};

TEST_F(MenusAndRoutes, TheRoutesPointAtWaitingIncomeAndThenAtTheNearestAffordableSite) {
  Start();
  RouteWatch watch;
  BuildingController& bar = Site("Bar_0");
  BuildingController& iceCream = Site("IceCream_0");
  ASSERT_LT(Remaining(iceCream), Remaining(bar)) << "the layout this test reads";
  // Nearer the bar than the ice cream stand, with nothing to pay either: every check hides.
  StandAt(bar.transform().Position() + Vec3{0, 0, -12});
  StepSeconds(2.5);
  EXPECT_GE(watch.buildingHides, 1);
  EXPECT_EQ(watch.building, nullptr);
  EXPECT_EQ(watch.money, nullptr) << "no income waits anywhere";

  // Money in: the nearest site the wallet covers shows at once, not the nearest site.
  const int shows = watch.buildingShows;
  MoneyGlobalController::AddMoney(Remaining(iceCream), "test");
  EXPECT_EQ(watch.buildingShows, shows + 1);
  EXPECT_EQ(watch.building, &iceCream.transform());
  MoneyGlobalController::AddMoney(Remaining(bar), "test");
  EXPECT_EQ(watch.building, &bar.transform()) << "both affordable: the nearer";
  ASSERT_NE(DirectionIndicatorManager::Instance(), nullptr);
  auto* indicator = DirectionIndicatorManager::Instance()->buildingDirectionIndicatorInstance.Get();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->GetTarget(), &bar.gameObject()) << "the arrow follows the route";

  // Standing in the bar hides the arrow while it is paid; its income then waits to be collected.
  MoneyGlobalController::SetMoney(Remaining(bar));
  StandAt(bar.transform().Position());
  EXPECT_EQ(watch.building, nullptr);
  ASSERT_TRUE(StepUntil([&] { return bar.GetBuildingState().IsDone(); }, 20));
  StandAt(bar.transform().Position() + Vec3{0, 0, -12});
  Step(30);
  // The first bar is introduced with the popup, which pauses the game: the player presses OK.
  if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  const int moneyShows = watch.moneyShows;
  BuildingMoneyProduce& income = *bar.MoneyProducer();
  ASSERT_TRUE(StepUntil([&] { return income.IsWaitingMoneyPickup(); }, income.produceMoneyDelay + 2));
  EXPECT_EQ(watch.moneyShows, moneyShows + 1) << "the coin's drop re-checks at once";
  EXPECT_EQ(watch.money, &bar.transform());

  // Collected: the money route hides at once; with the ice cream stand affordable again, the
  // building route points there.
  MoneyGlobalController::SetMoney(0);
  StepSeconds(2);
  StandAt(income.LandPos() ? income.LandPos()->Position() : bar.transform().Position());
  ASSERT_TRUE(StepUntil([&] { return !income.IsWaitingMoneyPickup(); }, 5));
  EXPECT_EQ(watch.money, nullptr);
  StandAt(bar.transform().Position() + Vec3{0, 0, -12});
  MoneyGlobalController::AddMoney(Remaining(iceCream), "test");
  EXPECT_FALSE(NearestAviableBuildingRouteManager::Instance()->isInteracting);
  EXPECT_EQ(watch.building, &iceCream.transform());
}

TEST_F(MenusAndRoutes, ARestartFromTheSettingsMenuStartsANewGameWithNothingOfTheOldOne) {
  Start();
  const auto persistent = [this] {
    std::map<std::string, int> names;
    for (const auto& o : scene().Objects())
      if (o->Persistent() && !o->transform().Parent()) ++names[o->Name()];
    return names;
  };
  const std::map<std::string, int> persistentBefore = persistent();

  // An old game: a built bar, money, progress in the store, and the lifeguard standing in a site
  // when the restart comes, so the site saves the registry's file on its way out.
  BuildingController& bar = Site("Bar_0");
  MoneyGlobalController::SetMoney(Remaining(bar) + 40);
  StandAt(bar.transform().Position());
  ASSERT_TRUE(StepUntil([&] { return bar.GetBuildingState().IsDone(); }, 20));
  if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 5);
  BuildingController& iceCream = Site("IceCream_0");
  StandAt(iceCream.transform().Position());
  StepSeconds(0.5);
  ASSERT_GT(iceCream.GetBuildingState().currentMoneyProgress, 0) << "paying into the second site";

  ButtonNamed("SettingsButton").Click();
  ASSERT_TRUE(ButtonNamed("RestartButton").IsInteractable()) << "the menu is open";
  ButtonNamed("RestartButton").Click();
  Step(2);
  ASSERT_EQ(engine().scenes().ActiveSceneIndex(), content::kStartSceneIndex);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PersistentKeys::CompletedTutorialStages));
  std::string saved;
  if (DataFolder::Get().Exists(BuildingGlobalController::saveFileName))
    DataFolder::Get().ReadText(BuildingGlobalController::saveFileName, saved);
  EXPECT_EQ(saved.find("Bar_0"), std::string::npos) << "the file the old scene wrote on its way out was cleared";

  ButtonNamed("PlayButton").Click();
  Step(3);
  ASSERT_EQ(engine().scenes().ActiveSceneIndex(), content::kGameSceneIndex);
  EXPECT_EQ(persistent(), persistentBefore) << "objects that outlive scenes are not made again";
  for (const auto& ref : BuildingGlobalController::Instance()->buildingControllersList) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->GetBuildingState().isBuilded) << ref->GetUniqueId();
    EXPECT_EQ(ref->GetBuildingState().currentMoneyProgress, 0) << ref->GetUniqueId();
  }
  ASSERT_NE(Statistics::Instance(), nullptr);
  EXPECT_EQ(Statistics::Instance()->GetIntMetric(RestartButton::kRestartMetric, 0), 1)
      << "the statistics outlive the restart and count it";
  // A new player: the tutorial starts from its first stage (whatever it hands out for it).
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::CompletedTutorialStages, 0), 0);
}

TEST_F(MenusAndRoutes, EscapeOpensTheSettingsMenuWhichPausesAndEnterResumes) {
  Start();
  GameObject* panel = Named("SettingsPanel");
  ASSERT_NE(panel, nullptr);
  PauseManager* pause = scene().FindObjectOfType<PauseManager>();
  ASSERT_NE(pause, nullptr);
  auto press = [&](Key key) {
    Input::Get().SetKey(key, true);
    Step();
    Input::Get().SetKey(key, false);
    Step();
  };
  press(Key::Escape);
  EXPECT_TRUE(panel->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return pause->isPaused; }, 3));
  press(Key::Enter);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(pause->isPaused);
  press(Key::Escape);
  press(Key::Escape);
  EXPECT_FALSE(panel->ActiveSelf()) << "Escape closes it again";
  EXPECT_FALSE(pause->isPaused);
}

// Escape closes the topmost window first: with the shop open it closes the shop and opens no
// menu over it; only the next Escape opens the menu.
TEST_F(MenusAndRoutes, EscapeClosesTheOpenShopBeforeItOpensTheMenu) {
  Start();
  GameObject* panel = Named("SettingsPanel");
  ShopUI* shop = ShopUI::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(shop, nullptr);
  auto press = [&](Key key) {
    Input::Get().SetKey(key, true);
    Step();
    Input::Get().SetKey(key, false);
    Step();
  };
  shop->ShowShop();
  StepSeconds(0.5);
  ASSERT_TRUE(shop->okButton && shop->okButton->IsInteractable()) << "the shop is open";
  press(Key::Escape);
  StepSeconds(0.5);
  EXPECT_FALSE(shop->okButton->IsInteractable()) << "the shop closed";
  EXPECT_FALSE(panel->ActiveSelf()) << "no menu opened over it";
  press(Key::Escape);
  EXPECT_TRUE(panel->ActiveSelf());
}

// Each row of the menu holds its toggle, and a tap there flips what it stores.
TEST_F(MenusAndRoutes, TheSettingsMenuHoldsTheSoundMusicVibrationAndHintsToggles) {
  Start();
  const struct {
    const char* slot;
    const char* key;
    int absent = 1;  // what the key reads as before it is stored
  } rows[] = {{content::kSoundButtonSlot, "SoundState"},
              {content::kMusicButtonSlot, "MusicState"},
              {content::kHapticButtonSlot, "HapticState"},
              {content::kHintsButtonSlot, "HintsOff", 0}};
  Named("SettingsPanel")->SetActive(true);
  Step();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slot);
    GameObject* slot = Named(row.slot);
    ASSERT_NE(slot, nullptr);
    Button* toggle = slot->GetComponentInChildren<Button>();
    ASSERT_NE(toggle, nullptr);
    const int before = PlayerPrefs::GetInt(row.key, row.absent);
    ASSERT_TRUE(toggle->Click());
    EXPECT_NE(PlayerPrefs::GetInt(row.key, row.absent), before);
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, row.absent), before);
  }
}

TEST_F(MenusAndRoutes, KeyboardSteeringMovesTheLifeguardAsTheStickDraggedAllTheWay) {
  Start();
  PlayerUserInputController* stick = PlayerUserInputController::Instance();
  ASSERT_NE(stick, nullptr);
  const Vec3 start = lifeguard->transform().Position();
  // One straight run and one turn; each input played from the same spot and facing.
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Vec2 drag;  // the same direction as a drag, past its full length
  };
  const Case cases[] = {{"up", {Key::Up}, {0, 1}},
                        {"left and down", {Key::A, Key::S}, {-0.7071068f, -0.7071068f}},
                        {"right", {Key::D}, {1, 0}}};
  // The way covered in a stretch of steady running, once the turn is over: the stick is read
  // once a frame and the keys at every physics step, so their first step may differ by a frame.
  auto run = [&](auto&& steer, auto&& release) {
    lifeguard->transform().SetPosition(start);
    if (auto* player = lifeguard->GetComponent<PlayerController>(); player && player->_animator)
      player->_animator->transform().SetRotation(Quat::Identity());
    StepPhysics(1);
    steer();
    Step(20);
    const Vec3 from = lifeguard->transform().Position();
    StepPhysics(30);
    const Vec3 way = lifeguard->transform().Position() - from;
    release();
    Step(2);
    return way;
  };
  Input& input = Input::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 byKeys = run(
        [&] {
          for (Key k : c.keys) input.SetKey(k, true);
        },
        [&] {
          for (Key k : c.keys) input.SetKey(k, false);
        });
    const Vec2 centre{270, 480};
    const float reach = stick->maxTouchDistance * 4 + 100;
    const Vec3 byStick = run(
        [&] {
          input.SetPointer(true, centre);
          Step();
          input.SetPointer(true, centre + c.drag * reach);
        },
        [&] { input.SetPointer(false, centre + c.drag * reach); });
    EXPECT_GT(byKeys.Magnitude(), 1.0f) << "the keys moved the lifeguard";
    EXPECT_NEAR(byKeys.x, byStick.x, 0.05f);
    EXPECT_NEAR(byKeys.z, byStick.z, 0.05f);
  }
}

TEST_F(MenusAndRoutes, ClosingTheWindowInTheMiddleOfAVisitKeepsWhatWasPaidIn) {
  Start();
  BuildingController& iceCream = Site("IceCream_0");
  MoneyGlobalController::SetMoney(Remaining(iceCream) / 2);
  StandAt(iceCream.transform().Position());
  StepSeconds(1.5);
  const int paid = iceCream.GetBuildingState().currentMoneyProgress;
  ASSERT_GT(paid, 0);
  const int wallet = MoneyGlobalController::CurrentMoney();
  engine().Quit();  // what closing the window does, the lifeguard still standing in the site

  Restart();
  LoadBeach();
  Step(2);
  EXPECT_EQ(Site("IceCream_0").GetBuildingState().currentMoneyProgress, paid);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), wallet);
}

}  // namespace
}  // namespace tw
