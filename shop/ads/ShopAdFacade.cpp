/*
 * Passes the rewarded-ad button's calls to AdsManager and hands the placement name back with the
 * result, since AdsManager's callback carries only the bool.
 */
#include "shop/ads/ShopAdFacade.h"

#include "shop/ads/AdsManager.h"

#include <utility>

namespace qel {

bool ShopAdFacade::CanShowRewardedAd() { return AdsManager::CanShowRewardedAd(); }

void ShopAdFacade::ShowRewardedAd(ResultCallback onResult, const std::string& placementName) {
    AdsManager::ShowRewardedAd(
        [cb = std::move(onResult), placementName](bool complete) {
            if (cb) cb(complete, placementName);
        },
        placementName);
}

}  // namespace qel
