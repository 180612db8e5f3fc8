#include "app/start/Interface.h"

#include "battle/scenes/BattleHUDBuilder.h"
#include "engine/World.h"
#include "inventory/scenes/InventoryUI.h"
#include "progression/scenes/ProgressionUI.h"
#include "shop/scenes/ShopUI.h"
#include "ui/scene/BaseSceneUI.h"
#if QEL_DEVTOOLS
#include "devtools/DeveloperTools.h"
#endif

namespace qel {

engine::Transform* BuildBaseSceneUI() {
    // One scope for the whole interface: nothing wakes before every window and bar is in place.
    engine::BuildScope scope;
    const auto layers = BuildBaseSceneRoot();
    BuildProgressionUI(layers);
    BuildInventoryUI(layers);
    BuildShopUI(layers);
    ArrangeWindows(layers.windows);
    auto* hud = BattleHUDBuilder::Build(layers.root);
    BuildBaseScenePopups(layers.root);
#if QEL_DEVTOOLS
    devtools::DeveloperTools::BuildInterface(layers.root, hud);
#else
    (void)hud;
#endif
    return layers.root;
}

}  // namespace qel
