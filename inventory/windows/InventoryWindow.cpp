#include "inventory/windows/InventoryWindow.h"

#include "core/sound/SoundManager.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "progression/SquadSaveManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
struct InventoryWindowState {
    int currId = 0;
};
InventoryWindowState& S() { return engine::Global<InventoryWindowState>(); }
}  // namespace

void InventoryWindow::OpenWindowData(int unitId) {
    S().currId = unitId;
    WindowManager::OpenWindow(WindowType::InventoryWindow);
}

int InventoryWindow::CetCurrUnitId() { return S().currId; }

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
}

void InventoryWindow::OpenWindow() {
    // Opened by kind (the bottom bar) without a unit: the squad's first unit, if any.
    if (S().currId == 0 && !SquadSaveManager::GetSave().empty()) S().currId = SquadSaveManager::GetSave().front();
    SoundManager::PlaySound("InventoryOpen", false, false, 1, false, kSoundVolume);
    Unsubscribe();
    UnitInventoryEquipmentManager::OnEquipUpdate().Add(this, [this] { UpdateInventory(); });
    InventoryManager::OnUpdateItemLevel().Add(this, [this] { UpdateInventory(); });
    UpdateInventory();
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

void InventoryWindow::OnMergeButtonClick() { WindowManager::OpenWindow(WindowType::MergeWindow); }

void InventoryWindow::OnUnequipAllButtonClick() { UnitInventoryEquipmentManager::UnequipAll(S().currId); }

void InventoryWindow::OnDestroy() {
    Unsubscribe();
    WindowBase::OnDestroy();
}

}  // namespace qel
