#pragma once
// The inventory window: one unit's five slots and values over the bag of items no unit
// wears. The unit it shows is the unit a single merge hands its result to.
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

namespace engine {
class Button;
}

namespace qel {

class BagItemPanel;
class PersonageItemPanel;

class InventoryWindow : public WindowBase {
public:
    static constexpr float kSoundVolume = 0.7f;

    WindowType DeclaredType() const override { return WindowType::InventoryWindow; }
    // Shows that unit's equipment: remembers it and opens the window.
    static void OpenWindowData(int unitId);
    // The unit shown, or last shown.
    static int CetCurrUnitId();

    engine::Ref<BagItemPanel> bagItemPanel;
    engine::Ref<PersonageItemPanel> personageItemPanel;
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<engine::Button> unequipALlButton;
    engine::Ref<engine::Button> weaponsButton;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateInventory();
    void OnMergeButtonClick();
    void OnUnequipAllButtonClick();
    void OnDestroy() override;
    // Redraws the contents before the window shows.
    void Refresh() { UpdateInventory(); }

private:
    void Unsubscribe();
};

}  // namespace qel
