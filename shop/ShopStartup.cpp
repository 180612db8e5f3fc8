#include "shop/ShopStartup.h"

#include "shop/ShopWindowManager.h"
#include "shop/ads/ShopAdFacade.h"
#include "shop/windows/ShopWindow.h"
#include "ui/widgets/WatchRewardedButton.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"

#include <memory>

namespace qel {

void StartShopServices() {
    WatchRewardedButton::SetAdFacade(std::make_shared<ShopAdFacade>());
    WindowsNeedResourcePanel::SetShopOpener(
        [](int resourceId) { ShopWindow::OpenWindowData(ShopWindowManager::GetTabTypeById(resourceId)); });
}

}  // namespace qel
