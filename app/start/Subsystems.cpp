#include "app/start/Subsystems.h"

#include "app/analytics/MyMetaAnalytics.h"
#include "battle/flow/InGameManager.h"
#include "inventory/InventoryStartup.h"
#include "progression/ProgressionStartup.h"
#include "shop/ShopStartup.h"
#include "ui/windows/WindowManager.h"
#if QEL_DEVTOOLS
#include "devtools/DeveloperTools.h"
#endif

namespace qel {

void RegisterSubsystemRecords() {
    // One call per subsystem that has records of its own; the records of core/data are built in.
}

void StartSubsystems() {
    StartInventoryServices();
    StartProgressionServices();
    StartShopServices();  // after the quest chain, before the windows it fills
    WindowManager::Initialization();  // opens the loading window
    InGameManager::Subscribe();
    MyMetaAnalytics::UnsubscribeEvents();
    MyMetaAnalytics::SubscribeEvents();
#if QEL_DEVTOOLS
    devtools::DeveloperTools::Start();
#endif
}

}  // namespace qel
