/*
 * Sells a counted item for currency, with the amount worked out afresh at each use. Init draws the
 * base count and cost, and UpdateItem replaces the count with the scaled one for records that need
 * it. A press checks the wallet first, then the amount, then opens the dialog, whose callback
 * makes the purchase and refreshes the view.
 */
#include "shop/windows/ShopWindowItemCost.h"

#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "shop/windows/TransferToShopWindow.h"
#include "ui/dialogs/WindowConfirm.h"

namespace qel {

void ShopWindowItemCost::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    SetTitle(data_.Title);
    SetDescription(TextFormater::CountTextToThousand(GetCount()));
    SetImage(data_.Sprite);
    SetBonusX2(GetCount());
    if (auto* b = purchaseButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnPurchaseButtonClick(); });
    }
    if (auto* t = priceText.get()) t->text = TextFormater::CountTextToThousand(data_.Cost.Count);
    if (auto* image = costImage.get()) {
        auto sprite = SpriteManager::GetEntitySprite(data_.Cost.ResourceType);
        image->sprite = sprite ? sprite->name : std::string();
    }
}

// The scaled path starts from the raw Count and not from GetCount, so rounding up does not come
// before scaling: a Count of 2.5 goes to CostCount as 2.5, while the unscaled path gives 3.
int ShopWindowItemCost::PurchaseCount() const {
    if (!data_.NeedScale) return GetCount();
    return ShopWindowManager::CostCount(data_.Count, ShopWindowManager::GetScale(data_.ScaleByQuest));
}

void ShopWindowItemCost::OnPurchaseButtonClick() {
    const auto& cost = data_.Cost;
    if (!Stock::IsEnough(cost)) {
        if (auto* transfer = TransferToShopWindow::Instance())
            transfer->ShowTransferToShop([] { TransferToShopWindow::OpenGemPacks(); }, {}, cost.ResourceType, cost.Count);
        return;
    }
    // Worked out again and not taken from scaleCount, which holds 0 until the first scaled refresh
    // and may be older than the current scale.
    const int count = PurchaseCount();
    if (count <= 0) {
        engine::Log::Error("ShopWindowItemCost => OnPurchaseButtonClick: {0} gives {1}", data_.ProductId, count);
        return;
    }
    auto* confirm = WindowConfirm::Instance();
    if (!confirm) return;
    // The purchase is the one the player saw when pressing, whatever refreshes meanwhile.
    engine::Ref<ShopWindowItemCost> self(this);
    const auto tab = currTabType_;
    const auto data = data_;
    auto name = LocalesManager::LocaleNameEntity(data_.Id);
    confirm->ShowWindowConfirm(
        [self, tab, data, count] {
            ShopWindowManager::ConfirmCostPurchase(tab, data, count, "ShopWindow");
            // The dialog can outlast the view, so only the refresh depends on it.
            if (auto* view = self.get()) view->UpdateItem();
        },
        {}, "", data_.Id, count, cost.ResourceType, cost.Count, name ? *name : std::string());
}

void ShopWindowItemCost::UpdateItem() {
    ShopWindowItemBase::UpdateItem();
    if (data_.NeedScale) {
        scaleCount = PurchaseCount();
        SetDescription(TextFormater::CountTextToThousand(scaleCount));
    }
}

}  // namespace qel
