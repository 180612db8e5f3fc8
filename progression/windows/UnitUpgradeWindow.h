#pragma once
// The unit window: one open unit's header, health and power, abilities and the price of its
// next level in its own resource, shown as a third slot of the wallet bar while the window
// is open. The arrows browse the squad, or the open units outside it, as the unit belongs.
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class ButtonActive;
class CostItem;
class LeftRightButtonsComponent;
class ResourceBar;
class ScrollingBackAnim;
class UnitUpgradeInfo;
class UnitUpgradeStatsAndAbility;

class UnitUpgradeWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::UnitUpgradeWindow; }
    // Shows unit `id` and opens the window.
    static void OpenWindowData(int id);

    engine::Ref<UnitUpgradeInfo> unitUpgradeInfo;
    engine::Ref<UnitUpgradeStatsAndAbility> statsAndAbility;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<ButtonActive> upgradeButtonActive;
    engine::Ref<CostItem> upgradeCostItem;
    engine::Ref<LeftRightButtonsComponent> leftRightButtonsComponent;
    engine::Ref<ScrollingBackAnim> scorllAnim;
    int currId = 0;
    int currResId = 0;
    engine::Ref<ResourceBar> resourceBar;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void Show(int id);
    void UpdateWindow();
    // The wallet bar shows gold, gems and the unit's resource.
    void TempEntityData();
    void UpdatePrevNextButtons();
    void OnPrevButtonClick(int index);
    void OnNextButtonClick(int index);
    void OnUpgradeButtonClick();
    void OnUpdateItemLevel();
    void OnEquipUpdate();
    // The units the arrows step through for the shown unit.
    std::vector<int> BrowseList() const;
    bool CanUpgradeNow() const { return canUpgrade_; }

    void OnDestroy() override;

private:
    void StepTo(int index);
    void Unsubscribe();
    bool canUpgrade_ = false;
};

}  // namespace qel
