#include "shop/windows/ShopWindowItemPrice.h"

#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/store/StorePurchaseButton.h"

namespace qel {

void ShopWindowItemPrice::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    SetTitle(data_.Title);
    SetDescription(TextFormater::CountTextToThousand(GetCount()));
    SetImage(data_.Sprite);
    SetBonusX2(GetCount());
    if (auto* store = storeButton.get()) {
        engine::Ref<ShopWindowItemPrice> self(this);
        store->preparePurchase = [self] {
            StorePurchaseCallbacks callbacks;
            if (auto* view = self.get()) callbacks.onSucceeded = view->CapturePurchase();
            return callbacks;
        };
        store->onProductFetched = [self] {
            if (auto* view = self.get()) view->OnProductFetched();
        };
        store->SetProductIds(data_.AndroidProductId, data_.AppleProductId);
        store->gameObject()->SetActive(false);
        store->gameObject()->SetActive(true);
    }
}

void ShopWindowItemPrice::UpdateItem() {
    if (data_.NeedBonusX2) CheckBonusX2();
}

void ShopWindowItemPrice::OnProductFetched() { UpdateItem(); }

std::function<void()> ShopWindowItemPrice::CapturePurchase() const {
    return [tab = currTabType_, data = data_] { ShopWindowManager::DeliverPricePurchase(tab, data, "ShopWindow"); };
}

}  // namespace qel
