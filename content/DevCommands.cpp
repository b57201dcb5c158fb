/*
 * Runs development commands by name on the live game's singletons and scene objects, and reports
 * whether each one took effect. A missing manager or button gives false, or a price of 0, so a
 * command may arrive before the beach stands. The IsDev...Name functions repeat the names that
 * DevBuy, DevCast and DevOpen branch on, so a new command has to be added in both places.
 */
#include "content/DevCommands.h"

#include <algorithm>

#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "interface/SettingsOpenButton.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progression/DailyRewardManager.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"

namespace tw::content {
namespace {

// Success is read from the stock, not from the call: 3 before and 2 after means cast, while an
// unchanged 0 means refused.
template <class Booster>
bool Cast(Booster* booster) {
  if (!booster) return false;
  const int before = booster->Amount();
  booster->CastBooster();
  return booster->Amount() < before;
}

// The activity test comes before Cast, so a booster that is still running does not lose another
// piece of its stock.
template <class Booster>
bool CastTimed(Booster* booster) {
  return booster && !booster->IsActive() && Cast(booster);
}

}  // namespace

bool IsDevBuyName(std::string_view what) {
  return what == "run" || what == "swim" || what == "capacity" || what == "hero";
}

bool IsDevCastName(std::string_view what) { return what == "lifebuoy" || what == "speed" || what == "power"; }

bool DevBuy(std::string_view what) {
  if (what == "hero") {
    PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance();
    if (!system || !system->HasUpgrades()) return false;
    const int level = PlayerUpgradeSystem::GetCurrentUpgradeLevel() + 1;
    // The shop's next rung, free, when the shop is there.
    if (const ShopUI* shop = ShopUI::Instance()) {
      // The page is looked up on the hero tab's object; if the tab, the page or the rung is
      // missing, control falls through to the general path below.
      const GameObject* tab = shop->heroTabObjs.Get();
      const ShopHeroPage* page = tab ? tab->GetComponent<ShopHeroPage>() : nullptr;
      // Levels count from 1 and cells from 0, so level 3 takes cells[2]. A level past the last
      // cell has no rung.
      if (page && level >= 1 && level <= static_cast<int>(page->cells.size())) {
        const HeroUpgradeCell& rung = page->cells[static_cast<size_t>(level - 1)];
        // The third argument is the swim level, so the rung's hero level serves as the swim level
        // too.
        system->MakePlayerUpgrade(rung.levelUpgrade, rung.newCapacity, rung.levelUpgrade);
        return true;
      }
    }
    // The hero level brings its swim and capacity levels; the caller keeps them in the tracks' range.
    const auto upgrades = StaticScriptableGetter::UpgradesInfo();
    // min caps the level at the track's end and max below keeps levels already bought: with hero
    // level 2 and capacity already at 4, capacity stays 4 instead of dropping to 2.
    const int capacity = upgrades ? std::min(level, upgrades->capacityMaxLevel) : level;
    const int swim = upgrades ? std::min(level, upgrades->swimMaxLevel) : level;
    system->MakePlayerUpgrade(level, std::max(capacity, UpgradesScriptable::CapacityCurrentLevel()),
                              std::max(swim, UpgradesScriptable::SwimCurrentLevel()));
    return true;
  }
  const auto upgrades = StaticScriptableGetter::UpgradesInfo();
  if (!upgrades) return false;
  // The result tells DevPanelButton whether it has to top up the wallet and try again.
  if (what == "run") return upgrades->TryUpgradeRunLevel();
  if (what == "swim") return upgrades->TryUpgradeSwimLevel();
  if (what == "capacity") return upgrades->TryUpgradeCapacityLevel();
  return false;
}

bool DevCast(std::string_view what) {
  if (what == "lifebuoy") return Cast(PlayerLifebuoyBooster::Instance());
  if (what == "speed") return CastTimed(PlayerSpeedUpBooster::Instance());
  if (what == "power") return CastTimed(PlayerPowerUpBooster::Instance());
  return false;
}

bool IsDevOpenName(std::string_view what) {
  return what == "shop" || what == "boosters" || what == "reward" || what == "settings";
}

bool DevOpen(std::string_view what) {
  if (what == "shop" || what == "boosters") {
    ShopUI* shop = ShopUI::Instance();
    if (!shop) return false;
    if (what == "shop") {
      shop->ShowShop();
    } else {
      shop->ActivateBoosterTab();
    }
    return true;
  }
  if (what == "settings") {
    // As the player opens it: a tap on the pause button, which also pauses.
    auto* open = Engine::Current().scene().FindObjectOfType<SettingsOpenButton>();
    Button* button = open ? open->gameObject().GetComponent<Button>() : nullptr;
    return button && button->Click();
  }
  if (what == "reward") {
    auto* daily = Engine::Current().scene().FindObjectOfType<DailyRewardManager>();
    if (!daily) return false;
    // The due time is moved one minute into the past before the recomputation, which then finds
    // the reward due.
    PlayerPrefs::SetString(DailyRewardManager::kTimestampKey, Clock::Get().Now().AddMinutes(-1).ToString());
    daily->RecomputeSecondsUntilReward();
    return true;
  }
  return false;
}

int DevPrice(std::string_view what) {
  const auto upgrades = StaticScriptableGetter::UpgradesInfo();
  if (!upgrades) return 0;
  const UpgradesScriptable& u = *upgrades;
  // The level is checked before the cost is asked for, so no price is requested beyond the last
  // level.
  if (what == "run") return u.RunCurrentLevel() < u.runMaxLevel ? u.RunCurrentUpgradeCost() : 0;
  if (what == "swim") return u.SwimCurrentLevel() < u.swimMaxLevel ? u.SwimCurrentUpgradeCost() : 0;
  if (what == "capacity") return u.CapacityCurrentLevel() < u.capacityMaxLevel ? u.CapacityCurrentUpgradeCost() : 0;
  return 0;
}

std::vector<std::string> SplitDevList(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    // Without a comma, find returns npos and substr takes the whole rest.
    const std::string_view name = list.substr(0, comma);
    if (!name.empty()) names.emplace_back(name);
    // This must stop the loop before the next line: npos + 1 wraps to 0, nothing would be removed
    // and the loop would not end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

}  // namespace tw::content
