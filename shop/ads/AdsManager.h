#pragma once
// The one door to advertising. Every caller asks `CanShowRewardedAd` first; the calls go to a
// replaceable provider (the desktop one by default, which never has an ad). One rewarded ad
// shows at a time and each show's callback runs at most once.
#include "shop/ads/IAdProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

class AdsManager {
public:
    // Ready on the provider and no rewarded ad already showing.
    static bool CanShowRewardedAd();
    // The callback gets true once an ad was watched to the end. A show asked for while another
    // runs answers false at once and leaves the running one alone.
    static void ShowRewardedAd(std::function<void(bool)> onResult, const std::string& placementName);
    // Shows nothing while the player owns no-ads.
    static void TryShowInterstitialAd();
    static bool IsShowingRewardedAd();

    // Null puts the desktop provider back.
    static void SetProvider(std::shared_ptr<IAdProvider> provider);
    static IAdProvider& Provider();
    // Whether the no-ads purchase was made; the shop registers it with its record.
    static void SetNoAdsCheck(std::function<bool()> hasNoAds);
    static bool HasNoAds();
};

}  // namespace qel
