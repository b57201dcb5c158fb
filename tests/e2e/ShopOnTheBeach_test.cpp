// The shipped beach's shop and booster panel, driven through their buttons as a player would.
#include <gtest/gtest.h>

#include "content/ShopHudButton.h"
#include "content/Content.h"
#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "interface/MenuManager.h"
#include "platform/ui/Button.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"
#include "progression/SpeedUpBoosterUI.h"
#include "tests/e2e/BeachFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialShopRequests.h"

namespace tw {
namespace {

// Finds the beach's buttons by object name, clicks them, and reads the outcome from the shop, the
// open-menu count, the wallet and the upgrade level. Each test first loads a beach and steps some
// frames, because the singletons and scene objects it asks for belong to a running scene. The
// huge-step test assembles its own start, since its changed upgrade data has to be in place before
// the scene loads. Where the tutorial would drive the shop, its events are raised by hand instead
// of playing the stages.
class ShopOnTheBeach : public testing::BeachFixture {
 protected:
  Button* ButtonNamed(const char* name) {
    GameObject* o = scene().Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
};

TEST_F(ShopOnTheBeach, TheHudButtonOpensTheLadderOfNineAndItsFirstRungCanBeBought) {
  LoadBeach();
  Step(5);
  ShopUI* shop = ShopUI::Instance();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->IsShown());
  // Exactly the first rung's cost, so the purchase below must leave 100 - 100 = 0.
  MoneyGlobalController::SetMoney(100);
  Button* open = ButtonNamed("ShopButton");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->Click());
  EXPECT_TRUE(shop->IsShown());
  EXPECT_EQ(MenuManager::Instance()->OpenMenuCount(), 1);

  const auto* ladder = shop->heroTabObjs.Get()->GetComponent<ShopHeroPage>();
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(ladder->cells.size(), 9u);
  for (size_t i = 0; i < ladder->cells.size(); ++i) {
    const HeroUpgradeCell& cell = ladder->cells[i];
    EXPECT_EQ(cell.levelUpgrade, static_cast<int>(i) + 1);
    // The first rung has no predecessor, and i - 1 would wrap around for an unsigned 0.
    if (i == 0) continue;
    EXPECT_GT(cell.cost, ladder->cells[i - 1].cost) << "each rung costs more than the last";
    // Capacity may stay level from one rung to the next, while the cost must strictly rise.
    EXPECT_GE(cell.newCapacity, ladder->cells[i - 1].newCapacity);
  }

  ASSERT_EQ(ladder->cells[0].cost, 100);
  ASSERT_TRUE(ladder->cells[0].buyBtn.Get()->Click());
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  ASSERT_TRUE(ButtonNamed("ShopOk")->Click());
  EXPECT_FALSE(shop->IsShown());
  EXPECT_EQ(MenuManager::Instance()->OpenMenuCount(), 0);
}

// A swim step so large that the ladder's "+N%" is beyond any whole number is shown at the cap with
// a warning (converting it blindly is undefined), and the beach plays on.
TEST_F(ShopOnTheBeach, AHugeSwimStepShowsTheLaddersGainAtTheCapAndTheBeachPlaysOn) {
  // Both steps fit in a float, whose limit is about 3.4e38, but even the smaller exceeds a 64-bit
  // integer's 9.2e18.
  for (const float step : {1e22f, 1e30f}) {
    SCOPED_TRACE(step);
    Restart();
    // Stored before the scene loads, so the beach starts with the tutorial already completed.
    PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, testing::kTutorialStages);
    content::ContentOptions options;
    options.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
    content::InstallContent(engine(), options);
    auto upgrades = StaticScriptableGetter::UpgradesInfo();
    ASSERT_NE(upgrades, nullptr);
    // A copy, so that only the swim coefficient differs and the installed data is not edited in
    // place.
    UpgradesScriptable changed = *upgrades;
    changed.swimSpeedPerLevelCoef = step;
    // This must follow InstallContent, which supplies the data copied above, and precede the scene
    // load, so the ladder is built from the huge step.
    Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, changed);
    engine().scenes().LoadSceneNow(content::kGameSceneIndex);
    Step(60);
    EXPECT_TRUE(log().Contains("beyond what the ladder shows; showing 1000000%", LogLevel::Warning));
    const auto* ladder = ShopUI::Instance()->heroTabObjs.Get()->GetComponent<ShopHeroPage>();
    ASSERT_NE(ladder, nullptr);
    // The label is reached through the buy button's parent, so the test depends on "Detail" being
    // a sibling of that button.
    const Transform* rung = ladder->cells.at(0).buyBtn.Get()->transform().Parent();
    ASSERT_NE(rung, nullptr);
    const Label* detail = nullptr;
    for (Transform* child : rung->Children())
      if (child->gameObject().Name() == "Detail") detail = child->gameObject().GetComponent<Label>();
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(detail->Text().find("swim +1000000%"), std::string::npos) << detail->Text();
    // Without this the second pass could find the first pass's warning and succeed on it.
    log().ClearCaptured();
  }
}

TEST_F(ShopOnTheBeach, TheSpeedButtonCastsAndCountsDown) {
  LoadBeach();
  Step(5);
  auto* speed = scene().FindObjectOfType<SpeedUpBoosterUI>();
  ASSERT_NE(speed, nullptr);
  // The stock is compared with its earlier value, so the test does not depend on how many charges
  // a beach starts with.
  const int before = PlayerSpeedUpBooster::Instance()->Amount();
  ASSERT_TRUE(ButtonNamed("SpeedButton")->Click());
  EXPECT_EQ(PlayerSpeedUpBooster::Instance()->Amount(), before - 1);
  StepSeconds(1.05);
  EXPECT_EQ(speed->timeoutText.Get()->PlainText(), "0:58");
  EXPECT_FALSE(speed->GetButton()->IsInteractable());
}

TEST_F(ShopOnTheBeach, TheTutorialsOpenTheShopOnEitherTabAndHideIt) {
  LoadBeach();
  Step(5);
  ShopUI* shop = ShopUI::Instance();
  ASSERT_NE(shop, nullptr);
  TutorialShopRequests::ActivateBoosterTab.Raise();
  EXPECT_TRUE(shop->IsBoosterTabShown());
  // Closing on the booster tab first shows that ShowShop both reopens the shop and returns to the
  // hero tab.
  TutorialShopRequests::HideShop.Raise();
  EXPECT_FALSE(shop->IsShown());
  TutorialShopRequests::ShowShop.Raise();
  EXPECT_TRUE(shop->IsShown());
  EXPECT_FALSE(shop->IsBoosterTabShown());
}

TEST_F(ShopOnTheBeach, ANewPlayerMeetsTheShopButtonOnceTheTutorialIsOver) {
  LoadBeachAsNewPlayer();
  Step(5);
  // The button's object starts inactive, so a search of active objects alone would miss it.
  auto* hud = scene().FindObjectOfType<content::ShopHudButton>(/*includeInactive=*/true);
  ASSERT_NE(hud, nullptr);
  GameObject* button = &hud->gameObject();
  EXPECT_FALSE(button->ActiveSelf()) << "the tutorial leads to the shop at the upgrade station first";
  TutorialManager::OnTutorialEnd.Raise();
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_TRUE(button->GetComponent<Button>()->Click());
  EXPECT_TRUE(ShopUI::Instance()->IsShown());
}

}  // namespace
}  // namespace tw
