#include "shop/ads/DesktopAdProvider.h"

namespace qel {

void DesktopAdProvider::ShowRewardedAd(RewardedResult onResult, const std::string& /*placementName*/) {
    // Answering keeps a caller that skipped the readiness check from waiting for ever.
    if (onResult) onResult(false);
}

}  // namespace qel
