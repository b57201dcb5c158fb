#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Material.h"
#include "platform/ui/RectTransform.h"
#include "progression/HeroUpgradeCell.h"

namespace tw {

// The shop's hero tab: a ladder of cells, one per hero level, bought once each and in order. The
// cell at index i is the offer while the hero level is i; those below show as bought, those above
// as locked.
class ShopHeroPage : public Component {
 public:
  std::shared_ptr<const Material> enableImageMaterial;
  std::shared_ptr<const Material> disableImageMaterial;
  std::shared_ptr<const Material> priceEnableTextMaterial;
  std::shared_ptr<const Material> freeEnableTextMaterial;
  std::shared_ptr<const Material> disableTextMaterial;
  std::vector<HeroUpgradeCell> cells;
  // The scrolled content of the ladder.
  Ref<RectTransform> contentRect;
  // How far the ladder scrolls per level beyond the second, in interface units.
  float contentOffsetPerLevel = 333.88f;

  // Lays the ladder out for hero level `level`.
  void Refresh(int level);
  // The press of cell `index`'s buy button: pays and raises the hero level.
  void BuyCell(size_t index);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<Subscription> clicks_;
  Subscription upgraded_;
  bool emptyReported_ = false;
};

}  // namespace tw
