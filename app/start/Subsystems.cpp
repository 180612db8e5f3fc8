#include "app/start/Subsystems.h"

#include "app/analytics/MyMetaAnalytics.h"
#include "battle/InGameManager.h"
#include "inventory/InventoryStartup.h"
#include "progression/ProgressionStartup.h"
#include "shop/ShopStartup.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void StartSubsystems() {
    StartInventoryServices();
    StartProgressionServices();
    WindowManager::Initialization();  // opens the loading window
    StartShopServices();
    InGameManager::Subscribe();
    MyMetaAnalytics::UnsubscribeEvents();
    MyMetaAnalytics::SubscribeEvents();
}

}  // namespace qel
