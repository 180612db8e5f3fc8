/*
 * Gives a free item by button once, then by ads, and switches the view between the two.
 * ShopWindowManager keeps the record of takes, and UpdateItem redraws everything from it, so each
 * path that gives a take ends there. The view's own state is watching_, set when an ad starts and
 * cleared on its reward or its end, which keeps the ad button stopped in between.
 */
#include "shop/windows/ShopWindowItemFree.h"

#include "core/text/TextFormater.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "shop/ShopWindowManager.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <fmt/format.h>

namespace qel {

void ShopWindowItemFree::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    ShopWindowItemBase::Init(tabType, shopWindowTabItemData);
    if (auto* b = purchaseButton.get()) {
        // Remembered because UpdateItem moves the button under the ad button once the item is
        // taken, and needs the way back.
        buttonHome_ = b->transform()->parent();
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnPurchaseButtonClick(); });
    }
    if (auto* ad = watchRewardedButton.get()) {
        engine::Ref<ShopWindowItemFree> self(this);
        // One ad at a time: the button stays off from the start of a show to its outcome.
        ad->Init([self] { if (self) self->OnWatchReward(); },
                 [self] {
                     if (!self) return;
                     self->watching_ = true;
                     if (auto* b = self->watchRewardedButton.get()) b->StopWork();
                 },
                 {},
                 [self] {
                     if (!self) return;
                     self->watching_ = false;
                     self->UpdateItem();
                 });
    }
    SetTitle(data_.Title);
    SetImage(data_.Sprite);
    SetDescription(TextFormater::CountTextToThousand(GetCount()));
}

int ShopWindowItemFree::TakeCount() const {
    if (!data_.NeedScale) return GetCount();
    return ShopWindowManager::FreeCount(data_.Count, ShopWindowManager::GetScale(data_.ScaleByQuest));
}

bool ShopWindowItemFree::IsTaken() const { return ShopWindowManager::IsTakeFreeDailyReward(data_.Id); }

bool ShopWindowItemFree::AdsLeft() const {
    const int takes = ShopWindowManager::GetWatchCountFreeDailyReward(data_.Id);
    // The count includes the take by button, hence <=. With CountAdWatch 3, ads are allowed at 1,
    // 2 and 3 takes, which makes four takes in all.
    return data_.CountAdWatch == 0 || takes <= data_.CountAdWatch;
}

void ShopWindowItemFree::OnPurchaseButtonClick() {
    // The button gives the first take only; the rest come from ads.
    if (IsTaken()) return;
    ShopWindowManager::PurchaseFree(data_.Id, TakeCount());
    UpdateItem();
}

void ShopWindowItemFree::OnWatchReward() {
    // Cleared before UpdateItem, which would otherwise stop the ad button again.
    watching_ = false;
    // A late completion counts only while takes are left.
    if (IsTaken() && AdsLeft()) ShopWindowManager::PurchaseFree(data_.Id, TakeCount());
    UpdateItem();
}

void ShopWindowItemFree::UpdateItem() {
    const bool taken = IsTaken();
    const int takes = ShopWindowManager::GetWatchCountFreeDailyReward(data_.Id);
    // With CountAdWatch 3 and one take, 3 ads remain; after four takes, 0. Without a limit it is 0
    // or less once taken, so the label shows no number.
    const int remaining = data_.CountAdWatch - takes + 1;
    if (auto* ad = watchRewardedButton.get()) {
        if (AdsLeft() && !watching_)
            ad->StartWork();
        else
            ad->StopWork();
        ad->gameObject()->SetActive(taken);
    }
    if (auto* image = adImage.get()) image->gameObject()->SetActive(taken);
    if (auto* t = priceText.get()) t->text = taken && remaining > 0 ? fmt::format("FREE ({0})", remaining) : "FREE";
    if (auto* b = purchaseButton.get()) {
        b->setInteractable(!taken);
        if (auto* image = b->GetComponent<engine::Image>()) image->setEnabled(!taken);
        auto* ad = watchRewardedButton.get();
        auto* home = buttonHome_.get();
        // Without an ad button the purchase button stays at home, disabled.
        auto* parent = taken && ad ? ad->transform() : home;
        if (parent && b->transform()->parent() != parent) b->transform()->SetParent(parent, false);
    }
    if (data_.NeedScale) {
        scaleCount = TakeCount();
        SetDescription(TextFormater::CountTextToThousand(scaleCount));
    }
}

}  // namespace qel
