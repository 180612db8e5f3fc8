/*
 * Drives the window from one shared unit id, which OpenWindowData stores before asking
 * WindowManager to open the window. OpenWindow subscribes to equip, item level and merge events,
 * and each of them leads back to UpdateInventory, which redraws both panels. Paging finds the
 * unit's position in its group and reopens the window with the neighbour's id. CloseWindow and
 * OnDestroy both drop the subscriptions, while the unit id stays for the next opening.
 */
#include "inventory/windows/InventoryWindow.h"

#include "core/sound/SoundManager.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/InventoryEquipmentContent.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/ResourceContent.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/widgets/Controls.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {
namespace {
// Kept outside the window object so the static methods can read and set the unit without an
// instance; 0 means no unit was chosen yet.
struct InventoryWindowState {
    int currId = 0;
};
InventoryWindowState& S() { return engine::Global<InventoryWindowState>(); }
}  // namespace

void InventoryWindow::OpenWindowData(int unitId) {
    // Must be set before the window opens, since OpenWindow draws from this id and replaces a 0
    // with the squad's first unit.
    S().currId = unitId;
    WindowManager::OpenWindow(WindowType::InventoryWindow);
}

int InventoryWindow::CetCurrUnitId() { return S().currId; }

// With squad {3, 7} and units {3, 5, 7, 8}, unit 7 gives {3, 7} and unit 5 gives {5, 8}. An id
// found in neither list still gets the units outside the squad, so the result need not contain
// unitId.
std::vector<int> InventoryWindow::UnitGroup(int unitId) {
    const auto& squad = SquadSaveManager::GetSave();
    if (std::find(squad.begin(), squad.end(), unitId) != squad.end()) return squad;
    std::vector<int> others;
    for (int id : UnitUpgradeManager::GetAllUnits())
        if (std::find(squad.begin(), squad.end(), id) == squad.end()) others.push_back(id);
    return others;
}

void InventoryWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* p = personageItemPanel.get()) p->Init();
    if (auto* b = bagItemPanel.get()) b->Init();
    if (auto* b = mergeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnMergeButtonClick(); });
    }
    if (auto* b = unequipALlButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnUnequipAllButtonClick(); });
    }
    if (auto* b = weaponsButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [] { WindowManager::OpenWindow(WindowType::WeaponsWindow); });
    }
    // Both callbacks receive the target position in the group, not a direction, so both can end in
    // StepTo.
    if (auto* paging = leftRightButtonsComponent.get())
        paging->Init([this](int index) { OnPrevButtonClick(index); }, [this](int index) { OnNextButtonClick(index); });
    if (auto* r = resourceContent.get()) r->Init();
    if (auto* b = resourcePageButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { ShowResourcePage(!IsResourcePageShown()); });
    }
    // Starts on the bag, whatever state the scene left the two pages in.
    ShowResourcePage(false);
}

void InventoryWindow::OpenWindow() {
    // Opened by kind (the bottom bar) without a unit: the squad's first unit, if any.
    if (S().currId == 0 && !SquadSaveManager::GetSave().empty()) S().currId = SquadSaveManager::GetSave().front();
    SoundManager::PlaySound("InventoryOpen", false, false, 1, false, kSoundVolume);
    // Stepping to another unit goes through OpenWindowData without a close here, so old handlers
    // are dropped first; otherwise each step could add another set and repeat every redraw.
    Unsubscribe();
    UnitInventoryEquipmentManager::OnEquipUpdate().Add(this, [this] { UpdateInventory(); });
    InventoryManager::OnUpdateItemLevel().Add(this, [this] { UpdateInventory(); });
    // A merge over this window consumes bag items; closing the merge window must not
    // uncover tiles of items that are gone.
    MergeManager::OnMergedUpdate().Add(this, [this] { UpdateInventory(); });
    UpdatePrevNextButtons();
    UpdateInventory();
    if (auto* r = resourceContent.get()) r->UpdateItems();
    Show();
}

void InventoryWindow::CloseWindow() {
    SoundManager::PlaySound("InventoryClose", false, false, 1, false, kSoundVolume);
    Unsubscribe();
    if (auto* b = bagItemPanel.get()) b->Cleanup();
    Hide();
}

void InventoryWindow::Unsubscribe() {
    UnitInventoryEquipmentManager::OnEquipUpdate().Remove(this);
    InventoryManager::OnUpdateItemLevel().Remove(this);
    MergeManager::OnMergedUpdate().Remove(this);
}

void InventoryWindow::UpdateInventory() {
    const int unit = S().currId;
    if (auto* p = personageItemPanel.get()) {
        // Without a unit there is no slot table to show or to create.
        p->gameObject()->SetActive(unit != 0);
        if (unit != 0) p->UpdatePanel(unit);
    }
    if (auto* b = bagItemPanel.get()) b->OpenCurrentTab();
}

// Paging works with 0-based positions: a group of four has last position 3, and an empty group
// gives -1. A unit missing from its group is shown at position 0.
void InventoryWindow::UpdatePrevNextButtons() {
    auto* paging = leftRightButtonsComponent.get();
    if (!paging) return;
    const auto group = UnitGroup(S().currId);
    const auto it = std::find(group.begin(), group.end(), S().currId);
    paging->UpdateLastNum(static_cast<int>(group.size()) - 1);
    paging->UpdateCurrNum(it == group.end() ? 0 : static_cast<int>(it - group.begin()));
}

void InventoryWindow::OnPrevButtonClick(int index) { StepTo(index); }

void InventoryWindow::OnNextButtonClick(int index) { StepTo(index); }

void InventoryWindow::StepTo(int index) {
    // The group is built again from the current unit at click time, so the index is checked
    // against the present size. In {3, 7, 9} index 2 opens unit 9 and index 3 does nothing.
    const auto group = UnitGroup(S().currId);
    if (index < 0 || index >= static_cast<int>(group.size())) return;
    OpenWindowData(group[static_cast<std::size_t>(index)]);
}

// The page and the bag get opposite states in one call, so code that switches pages should go
// through here and not set either object alone.
void InventoryWindow::ShowResourcePage(bool show) {
    if (auto* page = resourcePage.get()) page->SetActive(show);
    if (auto* b = bagItemPanel.get()) b->gameObject()->SetActive(!show);
}

bool InventoryWindow::IsResourcePageShown() const {
    auto* page = resourcePage.get();
    return page && page->activeSelf();
}

void InventoryWindow::OnMergeButtonClick() { WindowManager::OpenWindow(WindowType::MergeWindow); }

void InventoryWindow::OnUnequipAllButtonClick() { UnitInventoryEquipmentManager::UnequipAll(S().currId); }

void InventoryWindow::OnDestroy() {
    // The handlers capture this window, so they have to be gone before it is destroyed, even when
    // it was never closed.
    Unsubscribe();
    WindowBase::OnDestroy();
}

}  // namespace qel
