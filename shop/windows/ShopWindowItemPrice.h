#pragma once
// A resource sold for real money. The store runs the purchase; a success is delivered with
// the item and tab captured when the player pressed.
#include "shop/windows/ShopWindowItemBase.h"

#include <functional>

namespace qel {

class StorePurchaseButton;

class ShopWindowItemPrice : public ShopWindowItemBase {
public:
    engine::Ref<StorePurchaseButton> storeButton;

    void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) override;
    void UpdateItem() override;

    // The delivery of a purchase pressed now, to run once on the store's success.
    std::function<void()> CapturePurchase() const;
    void OnProductFetched();
    void OnPurchaseFailed() {}
    // A restore grants nothing: nothing here is bought for keeps outside the record.
    void OnPurchaseRestored() {}
};

}  // namespace qel
