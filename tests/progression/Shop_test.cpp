/*
 * Drives the shop window, its hero ladder and its booster tab from opening to payment. The fixture
 * builds the widgets by hand, wires them to the page components and steps a frame, after which the
 * window is hidden. Tests set the wallet, open a tab through ShopUI, click the buy buttons and
 * compare money, levels, charges and the marks on the cells. A tab shows the wallet as of its last
 * refresh, so money has to be set before the tab is opened, or be followed by a refresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "buildings/UpgradeBuilding.h"
#include "core/MoneyGlobalController.h"
#include "core/PauseManager.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "interface/MenuController.h"
#include "interface/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/ShopBoosterPage.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

// A shop with a three-rung hero ladder (100, 200, 300) and the three booster cells (40, 50, 60),
// the window counted as a menu, the pause control and the statistics.
class ShopTest : public testing::GameTest {
 protected:
  ShopTest() {
    UpgradesScriptable upgrades;
    upgrades.startCapacity = 2;
    upgrades.capacityMaxLevel = 5;
    Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
    scene().Assemble([&] {
      GameObject& lifeguard = scene().CreateObject("Lifeguard");
      system = &lifeguard.AddComponent<PlayerUpgradeSystem>();
      lifebuoy = &lifeguard.AddComponent<PlayerLifebuoyBooster>();
      speed = &lifeguard.AddComponent<PlayerSpeedUpBooster>();
      power = &lifeguard.AddComponent<PlayerPowerUpBooster>();
      stats = &lifeguard.AddComponent<Statistics>();
      pause = &scene().CreateObject("Pause").AddComponent<PauseManager>();
      menus = &scene().CreateObject("Menus").AddComponent<MenuManager>();
      GameObject& root = scene().CreateObject("Shop");
      window = &scene().CreateObject("Window", &root);
      window->AddComponent<MenuController>();
      heroTab = &scene().CreateObject("HeroTab", window);
      boosterTab = &scene().CreateObject("BoosterTab", window);
      hero = &heroTab->AddComponent<ShopHeroPage>();
      hero->enableImageMaterial = enabled;
      hero->disableImageMaterial = disabled;
      hero->disableTextMaterial = disabled;
      // Index and rung run in parallel: cell 0 sells level 1, cell 1 level 2 and cell 2 level 3.
      for (int i = 0; i < 3; ++i) hero->cells.push_back(HeroCell(*heroTab, i));
      boosters = &boosterTab->AddComponent<ShopBoosterPage>();
      boosters->enableImageMaterial = enabled;
      boosters->disableImageMaterial = disabled;
      // The order fixes the indices used by the tests: 0 is the lifebuoy, 1 the speed booster and
      // 2 the strength cell, which goes with the power booster.
      for (ShopBoosterType type : {ShopBoosterType::Lifebuoy, ShopBoosterType::Speed, ShopBoosterType::Strength})
        boosters->cells.push_back(BoosterCell(*boosterTab, type));
      ok = &MakeButton(*window, "Ok");
      shop = &root.AddComponent<ShopUI>();
      shop->mainShopObjs = {window};
      shop->heroTabObjs = heroTab;
      shop->boosterTabObjs = boosterTab;
      shop->okButton = ok;
    });
    // Runs the first frame, in which the shop hides its window; the tests start from that closed
    // state.
    Step();
  }

  // The image is set as the button's target graphic explicitly, because HeroCell and the material
  // checks reach it through that field.
  Button& MakeButton(GameObject& parent, const char* name) {
    GameObject& o = scene().CreateObject(name, &parent);
    auto& image = o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    button.targetGraphic = &image;
    return button;
  }
  HeroUpgradeCell HeroCell(GameObject& tab, int i) {
    HeroUpgradeCell cell;
    GameObject& row = scene().CreateObject("Cell", &tab);
    Button& buy = MakeButton(row, "Buy");
    cell.buyBtn = &buy;
    cell.buyBtnImage = buy.targetGraphic.Get();
    cell.buyBtnText = &buy.gameObject().AddComponent<Label>();
    cell.completeObj = &scene().CreateObject("Owned", &row);
    cell.lockedObj = &scene().CreateObject("Locked", &row);
    cell.cost = 100 * (i + 1);
    cell.levelUpgrade = i + 1;
    // Integer division makes capacity rise on every second rung: i = 0 and 1 give 1, and i = 2
    // gives 2.
    cell.newCapacity = (i + 2) / 2;
    return cell;
  }
  BoosterBuyCell BoosterCell(GameObject& tab, ShopBoosterType type) {
    BoosterBuyCell cell;
    GameObject& row = scene().CreateObject("Cell", &tab);
    cell.buyBtn = &MakeButton(row, "Buy");
    cell.boosterType = type;
    // The price follows from the enum's value in steps of 10, so renumbering the enum would change
    // the prices the tests count on, such as 50 for speed.
    cell.price = 40 + 10 * static_cast<int>(type);
    cell.amountTxt = &row.AddComponent<Label>();
    cell.completeObj = &scene().CreateObject("Full", &row);
    return cell;
  }
  // Reads the object's own flag and not that of its parents, so a mark on a cell can count as
  // shown while the tab around it is hidden.
  static bool Shown(const Ref<GameObject>& o) { return o.Get()->ActiveSelf(); }
  static bool Shown(const Ref<Button>& b) { return b.Get()->gameObject().ActiveSelf(); }
  void SetMoney(int money) { MoneyGlobalController::SetMoney(money); }
  // Opens the booster tab afresh so that it shows the wallet as it is now.
  void ReopenBoosters() {
    // Switching the tab off first turns the next call into a real opening, even if the tab was
    // already showing.
    boosterTab->SetActive(false);
    shop->ActivateBoosterTab();
  }

  // Initialised before the constructor body runs, which already hands them to the pages. Tests
  // compare these same pointers to tell which look a button has.
  std::shared_ptr<const Material> enabled = std::make_shared<Material>("enabled");
  std::shared_ptr<const Material> disabled = std::make_shared<Material>("disabled");
  PlayerUpgradeSystem* system = nullptr;
  PlayerLifebuoyBooster* lifebuoy = nullptr;
  PlayerSpeedUpBooster* speed = nullptr;
  PlayerPowerUpBooster* power = nullptr;
  Statistics* stats = nullptr;
  PauseManager* pause = nullptr;
  MenuManager* menus = nullptr;
  GameObject* window = nullptr;
  GameObject* heroTab = nullptr;
  GameObject* boosterTab = nullptr;
  ShopHeroPage* hero = nullptr;
  ShopBoosterPage* boosters = nullptr;
  Button* ok = nullptr;
  ShopUI* shop = nullptr;
};

TEST_F(ShopTest, OpensOnTheHeroTabAsAMenuAndPausesUntilOk) {
  EXPECT_FALSE(shop->IsShown()) << "hidden at the first frame";
  shop->ShowShop();
  EXPECT_TRUE(Shown(heroTab));
  EXPECT_FALSE(Shown(boosterTab));
  EXPECT_EQ(stats->GetIntMetric("shop_open", 0), 1);
  EXPECT_EQ(menus->OpenMenuCount(), 1);
  // The pause is not expected at the moment of opening; the test gives it 2.1 seconds. Closing
  // with the button has to lift it at once.
  StepSeconds(2.1);
  EXPECT_TRUE(pause->isPaused);
  ok->Click();
  EXPECT_FALSE(shop->IsShown());
  EXPECT_FALSE(pause->isPaused);
  EXPECT_EQ(menus->OpenMenuCount(), 0);

  // The upgrade station opens it as the lifeguard stands there and hides it as it walks off.
  UpgradeBuilding::OnShowShop.Raise();
  EXPECT_TRUE(shop->IsShown());
  EXPECT_EQ(stats->GetIntMetric("shop_open", 0), 2);
  UpgradeBuilding::OnHideShop.Raise();
  EXPECT_FALSE(shop->IsShown());
  EXPECT_EQ(menus->OpenMenuCount(), 0);

  // This way in opens the booster tab directly and leaves a tutorial step in the store, while the
  // count of shop openings stays at 2.
  shop->ActivateBoosterTab();
  EXPECT_TRUE(shop->IsBoosterTabShown());
  EXPECT_EQ(stats->GetIntMetric("shop_open", 0), 2) << "the tutorial's way in is not counted";
  EXPECT_TRUE(PlayerPrefs::HasKey("TutorialStep_shop_booster"));
}

TEST_F(ShopTest, TheHeroLadderIsBoughtOnceAndInOrder) {
  SetMoney(50);
  shop->ShowShop();
  // The pointer stays good for the whole test because no cell is added or removed after this.
  const HeroUpgradeCell* cells = hero->cells.data();
  EXPECT_TRUE(Shown(cells[0].buyBtn));
  EXPECT_FALSE(cells[0].buyBtn.Get()->IsInteractable()) << "50 does not pay for 100";
  EXPECT_EQ(cells[0].buyBtnImage.Get()->material, disabled);
  for (int i : {1, 2}) {
    EXPECT_TRUE(Shown(cells[i].lockedObj));
    EXPECT_FALSE(Shown(cells[i].buyBtn));
  }

  SetMoney(1000);
  // Changing the wallet alone does not redraw the ladder, so it is refreshed by hand for level 0
  // before the button can be clicked.
  hero->Refresh(0);
  cells[0].buyBtn.Get()->Click();
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(UpgradesScriptable::CapacityCurrentLevel(), 1);
  EXPECT_EQ(UpgradesScriptable::SwimCurrentLevel(), 1);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 900);
  // The upgrade refreshed the tab: the first rung bought, the second on offer, the third locked.
  EXPECT_TRUE(Shown(cells[0].completeObj));
  EXPECT_FALSE(Shown(cells[0].buyBtn));
  EXPECT_TRUE(Shown(cells[1].buyBtn));
  EXPECT_EQ(cells[1].buyBtnText.Get()->Text(), "200");
  EXPECT_TRUE(Shown(cells[2].lockedObj));

  // Calls the page directly, past the hidden buttons, so the page itself has to enforce the order:
  // at level 1 only cell 1 is for sale, neither cell 2 ahead of it nor cell 0 again.
  hero->BuyCell(2);
  hero->BuyCell(0);
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1) << "out of order or twice: nothing bought";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 900);
  cells[1].buyBtn.Get()->Click();
  // Works only because the purchase just before has already put the third rung on offer, with no
  // frame in between. The wallet goes 900 - 200 - 300 = 400.
  cells[2].buyBtn.Get()->Click();
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 3);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 400);
  for (const HeroUpgradeCell& cell : hero->cells) EXPECT_TRUE(Shown(cell.completeObj));
}

TEST_F(ShopTest, TheLadderScrollsToTheOfferBeyondTheSecondLevel) {
  auto& content = heroTab->AddComponent<RectTransform>();
  content.anchoredPosition = {7, 0};
  // Set in this test alone; the others refresh the ladder without a content rectangle, so it has
  // to stay optional.
  hero->contentRect = &content;
  hero->Refresh(2);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);
  hero->Refresh(4);
  // Level 4 is two past the second, so the content moves by two row heights, 667.76 in all. The
  // sideways position is kept.
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 2 * 333.88f);
  EXPECT_FLOAT_EQ(content.anchoredPosition.x, 7);
}

TEST_F(ShopTest, ABoosterBoughtWithTheLastMoneyIsCountedAndGreysEveryCell) {
  SetMoney(50);  // the speed cell's price
  shop->ActivateBoosterTab();
  BoosterBuyCell& cell = boosters->cells[1];
  EXPECT_EQ(cell.amountTxt.Get()->Text(), "3");
  cell.buyBtn.Get()->Click();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  EXPECT_EQ(speed->Amount(), 4);
  EXPECT_EQ(cell.amountTxt.Get()->Text(), "4");
  EXPECT_TRUE(PlayerPrefs::HasKey("TutorialStep_buy_booster"));
  // With the wallet at 0 the other two cells must turn grey as well, not just the one that was
  // bought. The clicks then try to buy without money.
  for (const BoosterBuyCell& c : boosters->cells) {
    EXPECT_EQ(c.buyBtn.Get()->targetGraphic.Get()->material, disabled);
    c.buyBtn.Get()->Click();
  }
  // 3 lifebuoys, 4 speed charges and 3 power charges make 10.
  EXPECT_EQ(lifebuoy->Amount() + speed->Amount() + power->Amount(), 10) << "a refused payment adds nothing";
}

TEST_F(ShopTest, ABoosterAtItsMaximumShowsTheCompleteMark) {
  // Stored directly at the maximum. The wallet of 500 covers the price, so a missing buy button
  // can only come from the full amount.
  PlayerPrefs::SetInt(power->AmountPrefsName(), 20);
  SetMoney(500);
  ReopenBoosters();
  const BoosterBuyCell& full = boosters->cells[2];
  EXPECT_TRUE(Shown(full.completeObj));
  EXPECT_FALSE(Shown(full.buyBtn));
  EXPECT_FALSE(Shown(boosters->cells[0].completeObj));
}

// With both lists emptied before the first opening, a refresh for level 4 must not reach for a
// cell that is not there. Each page logs its own error, and the upgrade level stays 0.
TEST_F(ShopTest, AnEmptyLadderOrBoosterTabSaysSoAndShowsNothing) {
  hero->cells.clear();
  boosters->cells.clear();
  shop->ShowShop();
  shop->ShowBoosterPage();
  hero->Refresh(4);
  EXPECT_TRUE(log().Contains("hero ladder has no cells", LogLevel::Error));
  EXPECT_TRUE(log().Contains("booster tab has no cells", LogLevel::Error));
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 0);
}

}  // namespace
}  // namespace tw
