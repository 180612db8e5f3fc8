/*
 * Drives the screen for upgrading one building. OpenWindowData is the way in: it stores the id,
 * sets the arrows, fills the panels and the resource bar, and then asks the window manager to open
 * the window. Browsing with the arrows takes the same path with the neighbour's id, so all parts
 * change together. Closing puts the resource bar back to its default set.
 */
#include "progression/windows/BuildingUpgradesWindow.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Find.h"
#include "engine/Transform.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BuildingUpgradesAbilityContent.h"
#include "progression/windows/BuildingUpgradesSelectedBuilding.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {
namespace {
// Looks among the direct children of each ancestor, nearest first, so a bar close to this window
// wins over one further up. Only when none is found does it search by type across the scene.
ResourceBar* FindResourceBar(engine::Transform* from) {
    for (auto* t = from; t; t = t->parent())
        for (auto* child : t->children())
            if (auto* bar = child->gameObject()->GetComponent<ResourceBar>()) return bar;
    return engine::Find::ObjectOfType<ResourceBar>(true);
}
}  // namespace

void BuildingUpgradesWindow::Initialization(qel::WindowType windowType) {
    // A second call would look the bar up and wire the children again, so it stops here.
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    resourceBar_ = FindResourceBar(transform()->parent());
    if (auto* lr = leftRightButtonsComponent.get())
        lr->Init([this](int i) { OnPrevButtonClick(i); }, [this](int i) { OnNextButtonClick(i); });
    if (auto* c = abilityContent.get()) c->Init();
    if (auto* s = selectedBuilding.get()) s->Init();
}

void BuildingUpgradesWindow::OpenWindowData(int id) {
    currId_ = id;
    // The content is filled before the window opens, because OpenWindow itself only starts the
    // background and shows what is there.
    UpdatePrevNextButtons();
    UpdateWindow();
    WindowManager::OpenWindow(WindowType::BuildingUpgradesWindow);
}

void BuildingUpgradesWindow::OpenWindow() {
    if (auto* back = scrollingBackAnim.get()) back->PlayAnim();
    ShowImmediately();
}

void BuildingUpgradesWindow::CloseWindow() {
    // The bar is shared with other screens, so this building's resource must not stay on it.
    if (auto* bar = resourceBar_.get()) bar->ResetToDefaultResources();
    HideImmediately();
    if (auto* back = scrollingBackAnim.get()) back->StopAnim();
}

void BuildingUpgradesWindow::UpdatePrevNextButtons() {
    auto* lr = leftRightButtonsComponent.get();
    if (!lr) return;
    const auto open = BuildingsUpgradeSaveManager::GetUnlockedBuildings();
    // The arrows work with positions in the list of open buildings. With three open and the second
    // one shown, the last number is 2 and the current one 1.
    lr->UpdateLastNum(static_cast<int>(open.size()) - 1);
    auto it = std::find(open.begin(), open.end(), currId_);
    // A building not in the open list puts the arrows at the first position, while the window
    // still shows that building.
    lr->UpdateCurrNum(it == open.end() ? 0 : static_cast<int>(it - open.begin()));
}

void BuildingUpgradesWindow::UpdateWindow() {
    if (auto* c = abilityContent.get()) c->UpdateItems(currId_);
    if (auto* s = selectedBuilding.get()) s->UpdateItem(currId_);
    TempEntityData();
}

void BuildingUpgradesWindow::TempEntityData() {
    if (auto* bar = resourceBar_.get())
        bar->UpdateResources(EntitiesDataManager::GetComponent<BuildingDataComponent>(currId_).MainResource);
}

void BuildingUpgradesWindow::OnPrevButtonClick(int index) { OnBrowse(index); }

void BuildingUpgradesWindow::OnNextButtonClick(int index) { OnBrowse(index); }

void BuildingUpgradesWindow::OnBrowse(int index) {
    const auto open = BuildingsUpgradeSaveManager::GetUnlockedBuildings();
    // The list is read afresh on each click, so the index from the arrows is checked against its
    // present size.
    if (index < 0 || index >= static_cast<int>(open.size())) return;
    OpenWindowData(open[index]);
}

}  // namespace qel
