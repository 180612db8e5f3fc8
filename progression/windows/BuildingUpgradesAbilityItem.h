/*
 * Declares the panel for one ability slot, with its scene references and its stored state. The
 * owner calls Init once with a callback and then UpdateItem for each building shown; the single
 * Update methods redraw from the stored state and rely on UpdateItem having set it.
 */
#pragma once
// One ability slot of the building upgrades window: the ability's name, kind and icon, its
// level and power figure, the lock, the price and the upgrade button.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class CostItem;
class PlayTransformPumpAnim;
class ShowableComponent;

class BuildingUpgradesAbilityItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> lockShowable;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> canUpgradeNotificationImage;
    // One widget per resource in the price, filled from the front.
    std::vector<engine::Ref<CostItem>> upgradeCost;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::GameObject> maxLvlText;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> innerBgImage;
    engine::Ref<engine::Image> borderIconImage;
    engine::Ref<engine::Image> typeBgImage;
    engine::Ref<engine::Image> lockBgImage;
    engine::Ref<PlayTransformPumpAnim> lvlPumpAnim;
    engine::Ref<PlayTransformPumpAnim> powerPumpAnim;

    void Init(std::function<void(int)> onButtonClick, int i);
    void UpdateItem(int buildingId, int abilityId, int abilityIndex);
    void UpdateTempData();
    void UpdateTypeBack();
    void UpdateCanUpgradeAbility();
    void UpdateItemLvl();
    void UpdateLockState();
    void UpdateUpgradeCost();
    void OnUpgradeButtonClick();
    void PlayUpgradeAnim();
    // Level 0 means the ability has not been unlocked yet.
    bool ShouldLock() const { return currLvl_ <= 0; }
    // Also true before the first UpdateItem, when both numbers are 0, so an early click does
    // nothing.
    bool IsMaxLvl() const { return currLvl_ >= maxLvl_; }

    int currBuildingId() const { return currBuildingId_; }
    int currAbilityId() const { return currAbilityId_; }
    int currAbilityIndex() const { return currAbilityIndex_; }
    int currLvl() const { return currLvl_; }
    int maxLvl() const { return maxLvl_; }
    AbilityViewType currAbilityType() const { return currAbilityType_; }

    void OnDestroy() override;

private:
    int currBuildingId_ = 0;
    int currAbilityId_ = 0;
    // The ability's place in the building's list; the save manager is asked by this together with
    // the building id.
    int currAbilityIndex_ = 0;
    // A copy of the saved level, loaded by UpdateTempData and raised by a purchase.
    int currLvl_ = 0;
    int maxLvl_ = 0;
    AbilityViewType currAbilityType_ = AbilityViewType::Core;
    // Called after each completed purchase with currIndex_; it may be empty.
    std::function<void(int)> onUpgradeItem_;
    // The panel's own place in the owner's list, given by Init and passed back unchanged.
    int currIndex_ = 0;
};

}  // namespace qel
