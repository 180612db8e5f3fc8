/*
 * Shows one unit's stats, abilities and upgrade price, and lets the player upgrade it or step to
 * its neighbours. OpenWindowData is the way in: Show stores the unit and its resource, fills the
 * widgets and only then asks WindowManager to open the window. The arrows take the same route, so
 * a step reloads everything for the new unit. Level and equipment events are followed only between
 * opening and closing.
 */
#include "progression/windows/UnitUpgradeWindow.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Find.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/InventoryWindow.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/squad/UnitUpgradeInfo.h"
#include "progression/squad/UnitUpgradeStatsAndAbility.h"
#include "progression/ui/ResourceBar.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {

void UnitUpgradeWindow::OpenWindowData(int id) {
    // If the manager has no such window, the request is dropped.
    if (auto* window = WindowManager::GetWindow<UnitUpgradeWindow>(WindowType::UnitUpgradeWindow)) window->Show(id);
}

void UnitUpgradeWindow::Show(int id) {
    // Must be set first: UpdateWindow, TempEntityData and the arrow setup in OpenWindow all read
    // currId or currResId.
    currId = id;
    currResId = EntitiesDataManager::GetComponent<PersonageComponentData>(id).ResourceId;
    UnitEquipmentBoosts::InitEquipments(id);
    UpdateWindow();
    TempEntityData();
    WindowManager::OpenWindow(WindowType::UnitUpgradeWindow);
}

void UnitUpgradeWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (!resourceBar) resourceBar = engine::Find::ObjectOfType<ResourceBar>(true);
    if (auto* info = unitUpgradeInfo.get()) info->Init();
    if (auto* arrows = leftRightButtonsComponent.get())
        arrows->Init([this](int index) { OnPrevButtonClick(index); }, [this](int index) { OnNextButtonClick(index); });
    if (auto* b = upgradeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnUpgradeButtonClick(); });
    }
    // Prepares the equipment boosts of every unit up front; Show does it again for the unit being
    // displayed.
    for (int id : UnitUpgradeManager::GetAllUnits()) UnitEquipmentBoosts::InitEquipments(id);
}

void UnitUpgradeWindow::OpenWindow() {
    // Stepping between units can open the window while it is already open; clearing first keeps
    // one handler per event.
    Unsubscribe();
    InventoryManager::OnUpdateItemLevel().Add(this, [this] { OnUpdateItemLevel(); });
    UnitInventoryEquipmentManager::OnEquipUpdate().Add(this, [this] { OnEquipUpdate(); });
    // A background that is already scrolling is left running, so stepping to another unit doesn't
    // restart it.
    if (auto* back = scorllAnim.get(); back && !back->IsScrolling()) back->PlayAnim();
    UpdatePrevNextButtons();
    // The qualifier is required, because Show(int) in this class hides the base's Show without
    // arguments.
    WindowBase::Show();
}

void UnitUpgradeWindow::CloseWindow() {
    Unsubscribe();
    // Undoes TempEntityData, which switched the bar to this unit's resource.
    if (auto* bar = resourceBar.get()) bar->ResetToDefaultResources();
    HideImmediately();
    if (auto* back = scorllAnim.get()) back->StopAnim();
}

void UnitUpgradeWindow::UpdateWindow() {
    if (auto* info = unitUpgradeInfo.get()) info->UpdateItem(currId);
    if (auto* stats = statsAndAbility.get()) stats->UpdateItem(currId);
    canUpgrade_ = UnitUpgradeManager::CanUpgrade(currId);
    if (auto* look = upgradeButtonActive.get()) look->ActiveButton(canUpgrade_);
    const auto cost = UnitUpgradeManager::GetCost(currId);
    // Shows the first cost entry's count beside the unit's own resource; an empty cost list shows
    // 0.
    if (auto* price = upgradeCostItem.get()) price->UpdateItem(currResId, cost.empty() ? 0 : cost.front().Count);
}

void UnitUpgradeWindow::TempEntityData() {
    if (auto* bar = resourceBar.get()) bar->UpdateResources(currResId);
}

// Asks for the group anew on each call, so the arrows and StepTo work from its current contents.
std::vector<int> UnitUpgradeWindow::BrowseList() const { return InventoryWindow::UnitGroup(currId); }

void UnitUpgradeWindow::UpdatePrevNextButtons() {
    auto* arrows = leftRightButtonsComponent.get();
    if (!arrows) return;
    const auto list = BrowseList();
    const auto it = std::find(list.begin(), list.end(), currId);
    // The arrows take the last index, not the size. For units 7, 3, 9 with 9 shown, last is 2 and
    // current is 2; an empty list gives last -1 and current 0.
    arrows->UpdateLastNum(static_cast<int>(list.size()) - 1);
    arrows->UpdateCurrNum(it == list.end() ? 0 : static_cast<int>(it - list.begin()));
}

void UnitUpgradeWindow::StepTo(int index) {
    const auto list = BrowseList();
    // The index was produced by the arrows earlier, and the list is fetched again here, so it is
    // checked against the present size.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    OpenWindowData(list[static_cast<std::size_t>(index)]);
}

void UnitUpgradeWindow::OnPrevButtonClick(int index) { StepTo(index); }

void UnitUpgradeWindow::OnNextButtonClick(int index) { StepTo(index); }

void UnitUpgradeWindow::OnUpgradeButtonClick() {
    // Asks the manager again instead of relying on canUpgrade_, which is only as fresh as the last
    // UpdateWindow.
    if (!UnitUpgradeManager::CanUpgrade(currId)) return;
    UnitUpgradeManager::UpgradeLevel(currId);
    if (auto* stats = statsAndAbility.get()) stats->OnLvlUp();
    if (auto* info = unitUpgradeInfo.get()) info->OnLvlUp();
    // Runs after the level has risen, so the price and the button's look are those of the next
    // upgrade.
    UpdateWindow();
}

// Item levels affect only the stats panel here; the price and upgrade button are not recomputed.
void UnitUpgradeWindow::OnUpdateItemLevel() {
    if (auto* stats = statsAndAbility.get()) stats->UpdateItem(currId);
}

void UnitUpgradeWindow::OnEquipUpdate() {
    if (auto* stats = statsAndAbility.get()) stats->UpdateItem(currId);
}

// Removing a handler that isn't there must stay harmless, as OpenWindow calls this before its
// first subscription.
void UnitUpgradeWindow::Unsubscribe() {
    InventoryManager::OnUpdateItemLevel().Remove(this);
    UnitInventoryEquipmentManager::OnEquipUpdate().Remove(this);
}

// Covers destruction while the window is still open, when CloseWindow has not removed the event
// handlers.
void UnitUpgradeWindow::OnDestroy() {
    Unsubscribe();
    if (auto* b = upgradeButton.get()) b->onClick.Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
