#pragma once

namespace tw {
class GameObject;
class LifebuoyBooster;
class PowerUpBoosterUI;
class Scene;
class ShopUI;
class SpeedUpBoosterUI;
}  // namespace tw

namespace tw::content {

// The shop window (hero ladder and booster tab) with its button on the HUD, the booster panel at
// the bottom of the screen, and the daily reward. Scene objects the tutorials point at:
//   "ShopWindow", "HeroTab" with "LadderView" and "HeroCell1".."HeroCell9" (each with a "BuyButton"),
//   "BoosterTab",
//   "BoosterCellLifebuoy" / "BoosterCellSpeed" / "BoosterCellStrength", "ShopButton", "ShopOk",
//   "BoosterPanel" with "LifebuoyButton", "SpeedButton", "PowerButton".
// Call after the HUD (whose information card also counts as a menu) and the menu manager.
struct BeachShop {
  ShopUI* shop = nullptr;
  // The hero tab's contents ("HeroTab"), and in it the ladder's view ("LadderView"), which a
  // tutorial layer can hide and stand in for.
  GameObject* heroTab = nullptr;
  GameObject* ladderView = nullptr;
  // The booster panel and its three buttons (each a condition, reached while it can cast).
  GameObject* boosterPanel = nullptr;
  LifebuoyBooster* lifebuoyButton = nullptr;
  SpeedUpBoosterUI* speedButton = nullptr;
  PowerUpBoosterUI* powerButton = nullptr;
};
BeachShop BuildBeachShop(Scene& scene);

}  // namespace tw::content
