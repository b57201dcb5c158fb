#pragma once

namespace tw {
class Scene;
}

namespace tw::content {

// The shop window (hero ladder and booster tab) with its button on the HUD, the booster panel at
// the bottom of the screen, and the daily reward. Scene objects the tutorials point at:
//   "ShopWindow", "HeroTab", "HeroCell1".."HeroCell9" (each with a "BuyButton"), "BoosterTab",
//   "BoosterCellLifebuoy" / "BoosterCellSpeed" / "BoosterCellStrength", "ShopButton", "ShopOk",
//   "BoosterPanel" with "LifebuoyButton", "SpeedButton", "PowerButton".
// Call after the HUD (whose information card also counts as a menu) and the menu manager.
void BuildBeachShop(Scene& scene);

}  // namespace tw::content
