#pragma once
// An ad network for tests: ready or not, and a rewarded ad that completes true or false at once,
// or is held until the test finishes it.
#include "shop/ads/IAdProvider.h"

#include <deque>
#include <string>
#include <utility>

namespace qel::test {

class TestAdProvider : public IAdProvider {
public:
    bool ready = true;
    bool watchedToTheEnd = true;
    bool answerAtOnce = true;
    int rewardedShows = 0;
    int interstitials = 0;
    std::string lastPlacement;

    bool IsRewardedAdReady() override { return ready; }
    void ShowRewardedAd(RewardedResult onResult, const std::string& placementName) override {
        lastPlacement = placementName;
        if (!ready) {  // as a network without an ad loaded answers
            if (onResult) onResult(false);
            return;
        }
        ++rewardedShows;
        if (answerAtOnce) {
            if (onResult) onResult(watchedToTheEnd);
        } else {
            held_.push_back(std::move(onResult));
        }
    }
    bool ShowInterstitialAd() override {
        ++interstitials;
        return true;
    }

    int heldShows() const { return static_cast<int>(held_.size()); }
    // Ends the oldest held show; a copy may be kept to report it a second time.
    RewardedResult Finish(bool complete) {
        if (held_.empty()) return {};
        RewardedResult cb = std::move(held_.front());
        held_.pop_front();
        if (cb) cb(complete);
        return cb;
    }

private:
    std::deque<RewardedResult> held_;
};

}  // namespace qel::test
