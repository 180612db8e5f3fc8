#pragma once
// The inventory window: one unit's five slots and values over the bag of items no unit
// wears, with a resource page beside the bag. Previous and next step through the unit's
// group: the squad when it holds the unit, else the opened units outside it. The unit it
// shows is the unit a single merge hands its result to.
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class BagItemPanel;
class LeftRightButtonsComponent;
class PersonageItemPanel;
class ResourceContent;

class InventoryWindow : public WindowBase {
public:
    static constexpr float kSoundVolume = 0.7f;

    WindowType DeclaredType() const override { return WindowType::InventoryWindow; }
    // Shows that unit's equipment: remembers it and opens the window.
    static void OpenWindowData(int unitId);
    // The unit shown, or last shown.
    static int CetCurrUnitId();
    // The units previous and next step through for this unit, in order.
    static std::vector<int> UnitGroup(int unitId);

    engine::Ref<BagItemPanel> bagItemPanel;
    engine::Ref<PersonageItemPanel> personageItemPanel;
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<engine::Button> unequipALlButton;
    engine::Ref<engine::Button> weaponsButton;
    engine::Ref<LeftRightButtonsComponent> leftRightButtonsComponent;
    // The resource page and the button that turns between it and the bag.
    engine::Ref<ResourceContent> resourceContent;
    engine::Ref<engine::GameObject> resourcePage;
    engine::Ref<engine::Button> resourcePageButton;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateInventory();
    void UpdatePrevNextButtons();
    void OnPrevButtonClick(int index);
    void OnNextButtonClick(int index);
    void OnMergeButtonClick();
    void OnUnequipAllButtonClick();
    // Shows the resource page in place of the bag, or the bag again.
    void ShowResourcePage(bool show);
    bool IsResourcePageShown() const;
    void OnDestroy() override;
    // Redraws the contents before the window shows.
    void Refresh() { UpdateInventory(); }

private:
    void StepTo(int index);
    void Unsubscribe();
};

}  // namespace qel
