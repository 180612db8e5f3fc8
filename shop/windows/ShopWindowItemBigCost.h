#pragma once
// A pack sold for in-game currency, at the shown offer's discount when there is one.
#include "shop/windows/ShopWindowItemBase.h"

#include <vector>

namespace qel {

class ShopWindowItemBigItems;

class ShopWindowItemBigCost : public ShopWindowItemBase {
public:
    engine::Ref<engine::Image> bigItemImage;
    engine::Ref<engine::Image> plusImage;
    engine::Ref<engine::Image> costImage;
    engine::Ref<engine::GameObject> oldPrice;
    engine::Ref<engine::Image> oldCostImage;
    engine::Ref<engine::Text> oldCostPriceText;
    engine::Ref<engine::Button> infoButton;
    std::vector<engine::Ref<ShopWindowItemBigItems>> items;
    float scaleCount = 1;

    void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) override;
    void OnPurchaseButtonClick() override;
    void UpdateItem() override;
    // The price now: the cost less the shown offer's discount.
    int GetDiscountCost() const;
    void OnInfoButtonClick();

private:
    void UpdatePack();
};

}  // namespace qel
