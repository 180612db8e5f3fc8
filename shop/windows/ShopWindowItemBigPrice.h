#pragma once
// A pack sold for real money, with its struck-out old price under a discount. The store runs
// the purchase; a success is delivered with the pack and scale captured when the player pressed.
#include "shop/windows/ShopWindowItemBase.h"

#include <functional>
#include <optional>
#include <vector>

namespace qel {

class ShopWindowItemBigItems;
class StorePurchaseButton;

class ShopWindowItemBigPrice : public ShopWindowItemBase {
public:
    engine::Ref<engine::Image> bigItemImage;
    engine::Ref<engine::Image> plusImage;
    engine::Ref<engine::Text> oldPriceText;
    engine::Ref<StorePurchaseButton> storeButton;
    std::vector<engine::Ref<ShopWindowItemBigItems>> items;
    float scaleCount = 1;

    void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) override;
    void UpdateItem() override;

    std::function<void()> CapturePurchase() const;
    // The store's price of the product, once fetched.
    void OnProductFetched(double price);
    void OnProductFetched();
    void OnPurchaseFailed() {}
    void OnPurchaseRestored() {}

private:
    void UpdatePack();
    void UpdateOldPrice();
    std::optional<double> storePrice_;
};

}  // namespace qel
