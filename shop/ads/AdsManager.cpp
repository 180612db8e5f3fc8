/*
 * Keeps one rewarded ad running at a time by numbering the shows. A request takes the next number,
 * goes to the provider, and its wrapped callback frees the slot before telling the caller. The
 * provider, the no-ads check and the numbers sit in one global state that all methods share.
 */
#include "shop/ads/AdsManager.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "shop/ads/DesktopAdProvider.h"

#include <utility>

namespace qel {
namespace {

struct AdsState {
    std::shared_ptr<IAdProvider> provider;
    std::function<bool()> hasNoAds;
    // Which show is running; 0 when none. A result of an older show never clears a newer one.
    unsigned runningShow = 0;
    unsigned lastShow = 0;
};
AdsState& S() { return engine::Global<AdsState>(); }

}  // namespace

void AdsManager::SetProvider(std::shared_ptr<IAdProvider> provider) {
    auto& s = S();
    s.provider = std::move(provider);
    // Frees the slot a show on the old provider may hold. lastShow is kept, so numbers don't
    // repeat: if show 1 answers after show 2 began, 1 differs from 2 and the slot stays taken.
    s.runningShow = 0;
}

IAdProvider& AdsManager::Provider() {
    auto& s = S();
    if (!s.provider) s.provider = std::make_shared<DesktopAdProvider>();
    return *s.provider;
}

void AdsManager::SetNoAdsCheck(std::function<bool()> hasNoAds) { S().hasNoAds = std::move(hasNoAds); }

bool AdsManager::HasNoAds() {
    auto& s = S();
    // With no check registered the player counts as not owning no-ads.
    return s.hasNoAds && s.hasNoAds();
}

bool AdsManager::IsShowingRewardedAd() { return S().runningShow != 0; }

bool AdsManager::CanShowRewardedAd() { return !IsShowingRewardedAd() && Provider().IsRewardedAdReady(); }

void AdsManager::ShowRewardedAd(std::function<void(bool)> onResult, const std::string& placementName) {
    auto& s = S();
    if (s.runningShow != 0) {
        engine::Log::Warning("AdsManager => ShowRewardedAd: {0} asked while another ad is showing", placementName);
        if (onResult) onResult(false);
        return;
    }
    const unsigned show = ++s.lastShow;
    // Set before the provider is called, because it may answer at once; set afterwards, the slot
    // would stay taken.
    s.runningShow = show;
    // Shared, so copies of the callback see the same flag.
    auto done = std::make_shared<bool>(false);
    Provider().ShowRewardedAd(
        [show, done, cb = std::move(onResult)](bool complete) {
            if (*done) return;  // a provider that reports twice grants once
            *done = true;
            auto& st = S();
            // Cleared before cb runs, so the callback can itself ask for another ad.
            if (st.runningShow == show) st.runningShow = 0;
            if (cb) cb(complete);
        },
        placementName);
}

void AdsManager::TryShowInterstitialAd() {
    if (HasNoAds()) return;
    Provider().ShowInterstitialAd();
}

}  // namespace qel
