#include "shop/ads/AdsManager.h"

namespace qel {

void AdsManager::ShowRewardedAd(std::function<void(bool, std::string)> /*onResult*/,
                                const std::string& /*placementName*/) {}

}  // namespace qel
