#pragma once
// The one door to advertising. This build has no ad network: no rewarded ad is ever ready.
#include <functional>
#include <string>

namespace qel {

class AdsManager {
public:
    static bool CanShowRewardedAd() { return false; }
    // Reports true once an ad was watched to the end; without an ad network it never reports.
    static void ShowRewardedAd(std::function<void(bool, std::string)> onResult, const std::string& placementName);
    static void TryShowInterstitialAd() {}
};

}  // namespace qel
