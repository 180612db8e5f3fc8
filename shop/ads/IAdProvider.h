#pragma once
// What an ad network offers the game: a rewarded ad that reports whether it was watched to the
// end, and an interstitial. `AdsManager` holds one provider and guards how callers use it.
#include <functional>
#include <string>

namespace qel {

class IAdProvider {
public:
    using RewardedResult = std::function<void(bool)>;
    virtual ~IAdProvider() = default;
    virtual bool IsRewardedAdReady() = 0;
    // onResult gets true only for an ad watched to the end; it may come at once or later.
    virtual void ShowRewardedAd(RewardedResult onResult, const std::string& placementName) = 0;
    // True when an interstitial was shown.
    virtual bool ShowInterstitialAd() = 0;
};

}  // namespace qel
