/*
 * Builds the inventory's windows under the window layer, then adds two parts to nodes it looks up
 * by name: a badge on the bottom bar's tab and a weapon panel on the home screen. Each is skipped
 * when its node is absent, so the bar and the home screen have to exist before this runs.
 */
#include "inventory/scenes/InventoryUI.h"

#include "engine/ui/UI.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/OpenInventoryWindow.h"
#include "inventory/windows/builders/InventoryWindowBuilder.h"
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"
#include "inventory/windows/builders/MergeWindowsBuilder.h"
#include "inventory/windows/builders/WeaponsWindowsBuilder.h"
#include "ui/builders/UiBuild.h"

namespace qel {
namespace {

using namespace uibuild;

// The new-item badge in the corner of the bottom bar's Inventory tab, when the bar is built.
void AddInventoryBadge(engine::Transform* root) {
    auto* tab = root->Find("BottomBarMenu/MainMenu/InventoryTab");
    if (!tab) return;
    auto* badge = Node("NewBadge", tab);
    Place(badge, {1, 1}, {-10, -10}, {44, 44});
    AddImage(badge, engine::Color(0.95f, 0.25f, 0.2f, 1), false);
    auto* group = badge->AddComponent<engine::CanvasGroup>();
    // Starts invisible; the component below gets this group and with it the means to show the
    // badge. Without raycasts, taps on the badge reach the tab.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* open = tab->gameObject()->AddComponent<OpenInventoryWindow>();
    open->newImage = group;
}

}  // namespace

// layers.windows must be set, since the home screen is looked up on it; layers.root may be null,
// which leaves out the badge.
void BuildInventoryUI(const BaseSceneLayers& layers) {
    engine::BuildScope scope;
    auto* wt = layers.windows;
    InventoryWindowBuilder::BuildInventoryWindow(wt);
    WeaponsWindowsBuilder::BuildWeaponsWindow(wt);
    ItemInfoWindowsBuilder::BuildPersonageCharacteristicsWindow(wt);
    ItemInfoWindowsBuilder::BuildInventoryItemInfoWindow(wt);
    WeaponsWindowsBuilder::BuildWeaponItemInfoWindow(wt);
    MergeWindowsBuilder::BuildMergeWindow(wt);
    ItemInfoWindowsBuilder::BuildItemLevelDownWindow(wt);
    MergeWindowsBuilder::BuildRewardItemWindow(wt);
    MergeWindowsBuilder::BuildRewardItemsWindow(wt);
    if (layers.root) AddInventoryBadge(layers.root);
    // The weapon quick panel sits on the home screen, when it is built.
    if (auto* home = wt->Find("BattleWindow")) WeaponsWindowsBuilder::BuildWeaponsPanel(home);
}

}  // namespace qel
