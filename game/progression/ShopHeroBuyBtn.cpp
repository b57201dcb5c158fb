/*
 * Connects the button on the same object to the upgrade system; one number, levelUpgrade, serves
 * as both the hero level and the swim level.
 */
#include "progression/ShopHeroBuyBtn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/PlayerUpgradeSystem.h"

namespace tw {

void ShopHeroBuyBtn::Awake() {
  if (Button* button = gameObject().GetComponent<Button>())
    click_ = button->onClick.Subscribe([this] {
      // Looked up at the press, so without a system the press does nothing.
      if (PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance())
        system->MakePlayerUpgrade(levelUpgrade, newCapacity, levelUpgrade);
    });
}

void ShopHeroBuyBtn::OnDestroy() { click_.Reset(); }

}  // namespace tw
