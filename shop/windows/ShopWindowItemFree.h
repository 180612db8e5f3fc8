#pragma once
// A free item: the first take by its button, later ones for watching a rewarded ad, up to
// 1 + CountAdWatch takes (no limit at 0).
#include "shop/windows/ShopWindowItemBase.h"

namespace qel {

class WatchRewardedButton;

class ShopWindowItemFree : public ShopWindowItemBase {
public:
    engine::Ref<WatchRewardedButton> watchRewardedButton;
    engine::Ref<engine::Image> adImage;
    int scaleCount = 0;

    void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) override;
    void OnPurchaseButtonClick() override;
    void UpdateItem() override;
    // A completed ad: one take, when the limit still allows it.
    void OnWatchReward();

    // What one take gives now.
    int TakeCount() const;
    bool IsTaken() const;
    // Whether an ad may still give a take.
    bool AdsLeft() const;
    bool isWatching() const { return watching_; }

private:
    engine::Ref<engine::Transform> buttonHome_;
    bool watching_ = false;
};

}  // namespace qel
