#pragma once
// The desktop has no ad network: no rewarded ad is ever ready, a show asked for anyway answers
// false once, and no interstitial ever shows.
#include "shop/ads/IAdProvider.h"

namespace qel {

class DesktopAdProvider : public IAdProvider {
public:
    bool IsRewardedAdReady() override { return false; }
    void ShowRewardedAd(RewardedResult onResult, const std::string& placementName) override;
    bool ShowInterstitialAd() override { return false; }
};

}  // namespace qel
