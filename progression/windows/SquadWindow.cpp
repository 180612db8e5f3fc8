/*
 * Coordinates the deployed and undeployed unit lists with the formation panel. Squad changes are
 * followed from initialization until destruction, even while the window is closed, whereas
 * equipment changes are followed only while it is open. Opening therefore updates both lists in
 * full before showing them. Each subscription is removed before it is added, so repeated calls
 * don't stack handlers.
 */
#include "progression/windows/SquadWindow.h"

#include "engine/Find.h"
#include "engine/ui/UI.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/SquadSaveManager.h"
#include "progression/squad/SquadFormation.h"
#include "progression/squad/SquadWindowDeployedContent.h"
#include "progression/squad/SquadWindowUndeployedContent.h"

namespace qel {

void SquadWindow::Initialization(qel::WindowType windowType) {
    // A second call returns early, so the lists and formation are set up once.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* b = formationButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnFormationButtonClick(); });
    }
    if (auto* c = deployedContent.get()) c->Init();
    if (auto* c = undeployedContent.get()) c->Init();
    // A formation assigned beforehand is kept; the search runs only when the reference is empty.
    if (!squadFormation) squadFormation = engine::Find::ObjectOfType<SquadFormation>(true);
    if (auto* f = squadFormation.get()) f->Init();
    SquadSaveManager::OnUpdateSquad().Remove(this);
    SquadSaveManager::OnUpdateSquad().Add(this, [this](int newId, int wasId) { OnUpdateSquad(newId, wasId); });
}

void SquadWindow::OpenWindow() {
    UnitInventoryEquipmentManager::OnEquipUpdate().Remove(this);
    UnitInventoryEquipmentManager::OnEquipUpdate().Add(this, [this] { OnEquipUpdate(); });
    if (auto* c = deployedContent.get()) c->UpdateItems();
    if (auto* c = undeployedContent.get()) c->UpdateItems();
    ShowImmediately();
    // The animations start after the window is shown, on lists that are already up to date.
    if (auto* c = deployedContent.get()) c->PlayAnim();
    if (auto* c = undeployedContent.get()) c->PlayAnim();
}

void SquadWindow::CloseWindow() {
    UnitInventoryEquipmentManager::OnEquipUpdate().Remove(this);
    // The formation panel is hidden along with the window, so it doesn't stay up without it.
    if (auto* f = squadFormation.get()) f->Hide();
    HideImmediately();
}

void SquadWindow::OnFormationButtonClick() {
    if (auto* f = squadFormation.get()) f->Show();
}

void SquadWindow::OnEquipUpdate() {
    if (auto* c = deployedContent.get()) c->UpdateItemsPower();
    if (auto* c = undeployedContent.get()) c->UpdateItemsPower();
}

// Both lists get the new and the former id, because a swap affects each side. Powers are refreshed
// last, once the items show their new units.
void SquadWindow::OnUpdateSquad(int newId, int wasId) {
    if (auto* c = deployedContent.get()) c->UpdateItem(newId, wasId);
    if (auto* c = undeployedContent.get()) c->UpdateItem(newId, wasId);
    OnEquipUpdate();
}

// The squad subscription outlives closing, so this is where it ends. The equipment one is removed
// too, in case the window is destroyed while open.
void SquadWindow::OnDestroy() {
    SquadSaveManager::OnUpdateSquad().Remove(this);
    UnitInventoryEquipmentManager::OnEquipUpdate().Remove(this);
    if (auto* b = formationButton.get()) b->onClick.Remove(this);
    WindowBase::OnDestroy();
}

}  // namespace qel
