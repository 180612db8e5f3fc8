#pragma once
// The rewarded-ad button's door to the shop's advertising.
#include "ui/widgets/WatchRewardedButton.h"

namespace qel {

class ShopAdFacade : public IRewardedAdFacade {
public:
    bool CanShowRewardedAd() override;
    void ShowRewardedAd(ResultCallback onResult, const std::string& placementName) override;
};

}  // namespace qel
