#pragma once
// The building upgrades window: one open building, its power and a panel per ability slot;
// arrows browse the open buildings, and the resource bar adds the building's main resource
// while it is open.
#include "ui/windows/WindowBase.h"

namespace qel {

class BuildingUpgradesAbilityContent;
class BuildingUpgradesSelectedBuilding;
class LeftRightButtonsComponent;
class ResourceBar;
class ScrollingBackAnim;

class BuildingUpgradesWindow : public WindowBase {
public:
    engine::Ref<LeftRightButtonsComponent> leftRightButtonsComponent;
    engine::Ref<BuildingUpgradesAbilityContent> abilityContent;
    engine::Ref<BuildingUpgradesSelectedBuilding> selectedBuilding;
    engine::Ref<ScrollingBackAnim> scrollingBackAnim;

    WindowType DeclaredType() const override { return WindowType::BuildingUpgradesWindow; }
    // The entry: shows the building and opens the window.
    void OpenWindowData(int id);
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdatePrevNextButtons();
    void UpdateWindow();
    // The resource bar shows gold, gems and the building's main resource.
    void TempEntityData();
    void OnPrevButtonClick(int index);
    void OnNextButtonClick(int index);

    int currId() const { return currId_; }
    ResourceBar* resourceBar() const { return resourceBar_.get(); }

private:
    void OnBrowse(int index);
    engine::Ref<ResourceBar> resourceBar_;
    int currId_ = 0;
};

}  // namespace qel
