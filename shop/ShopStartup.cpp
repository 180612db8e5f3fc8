/*
 * Brings the shop up in one pass: record and data first, then offers, then the hooks through which
 * saving, ads and widgets reach it.
 */
#include "shop/ShopStartup.h"

#include "core/app/ApplicationLoader.h"
#include "core/server/ServerRefreshTimer.h"
#include "shop/ShopWindowManager.h"
#include "shop/ads/AdsManager.h"
#include "shop/ads/ShopAdFacade.h"
#include "shop/offers/ShopOfferWindowManager.h"
#include "shop/windows/ShopWindow.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"

#include <memory>

namespace qel {
namespace {
// Named functions, because the events identify a handler by its address when it is removed.
void SaveShop() { ShopWindowManager::Save(); }
void RefreshShop() { ShopWindowManager::OnRefreshTime(); }
}  // namespace

void StartShopServices() {
    ShopWindowManager::LoadSave();
    ShopWindowManager::InitDataManager();
    ShopOfferWindowManager::Init();
    ShopOfferWindowManager::StartCheckOrderOffer();
    // Remove before Add keeps one handler if the start-up runs again.
    ApplicationLoader::SaveEvent().Remove(&SaveShop);
    ApplicationLoader::SaveEvent().Add(&SaveShop);
    // The refresh timer never raises its event yet, so free takes stay taken.
    ServerRefreshTimer::OnRefreshTime().Remove(&RefreshShop);
    ServerRefreshTimer::OnRefreshTime().Add(&RefreshShop);
    WatchRewardedButton::SetAdFacade(std::make_shared<ShopAdFacade>());
    // Reads the record at each check, so buying the ad removal takes effect at once.
    AdsManager::SetNoAdsCheck([] { return ShopWindowManager::GetSave().NoAds; });
    WindowsNeedResourcePanel::SetShopOpener(
        [](int resourceId) { ShopWindow::OpenWindowData(ShopWindowManager::GetTabTypeById(resourceId)); });
    // Comes last: until then IsShopContainsId answers false.
    ShopWindowManager::SetInitialized();
}

}  // namespace qel
