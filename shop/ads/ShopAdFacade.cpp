#include "shop/ads/ShopAdFacade.h"

#include "shop/ads/AdsManager.h"

#include <utility>

namespace qel {

bool ShopAdFacade::CanShowRewardedAd() { return AdsManager::CanShowRewardedAd(); }

void ShopAdFacade::ShowRewardedAd(ResultCallback onResult, const std::string& placementName) {
    AdsManager::ShowRewardedAd(
        [cb = std::move(onResult)](bool complete, std::string placement) {
            if (cb) cb(complete, placement);
        },
        placementName);
}

}  // namespace qel
