#pragma once
// An item sold for in-game currency: confirmed in the dialog, or the way to the gem packs
// when the wallet cannot pay.
#include "shop/windows/ShopWindowItemBase.h"

namespace qel {

class ShopWindowItemCost : public ShopWindowItemBase {
public:
    engine::Ref<engine::Image> costImage;
    int scaleCount = 0;

    void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) override;
    void OnPurchaseButtonClick() override;
    void UpdateItem() override;
    // What one purchase gives now.
    int PurchaseCount() const;
};

}  // namespace qel
