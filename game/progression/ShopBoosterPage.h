#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/presentation/Material.h"
#include "progression/BoosterBuyCell.h"

namespace tw {

// The shop's booster tab: one cell per booster, each selling one charge for its price. The cells
// are refreshed whenever the tab is shown and after every purchase.
class ShopBoosterPage : public Component {
 public:
  std::shared_ptr<const Material> enableImageMaterial;
  std::shared_ptr<const Material> disableImageMaterial;
  std::shared_ptr<const Material> priceEnableTextMaterial;
  std::shared_ptr<const Material> freeEnableTextMaterial;
  std::shared_ptr<const Material> disableTextMaterial;
  std::vector<BoosterBuyCell> cells;

  // The charges held of the booster a cell sells; -1 when that booster is not in the scene.
  static int Amount(ShopBoosterType type);
  // Prices, charges and which cells the wallet can pay for.
  void ResetCells();
  // Buys one charge of the booster (the whole purchase: pay, add, report, refresh).
  void BuyButton(ShopBoosterType type, int price);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Buy(size_t cell);
  std::vector<Subscription> clicks_;
  bool emptyReported_ = false;
};

}  // namespace tw
