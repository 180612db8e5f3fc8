#pragma once
// One row of the weapons window: a weapon with its main stat and rarity badges, levelled up
// for gold to its rarity's maximum, or raised to the next rarity for blueprints (the weapon
// is replaced by the one it merges into, at the same level).
#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "engine/Object.h"
#include "inventory/windows/CachedItemData.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;
class CostItem;
class CountIncreaseTextAnim;
class EquipmentItem;
class RarityUnlockItem;
struct EquipmentRarityDataManager;

class WeaponUpgradeItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "WeaponUpgradeItem";
    static constexpr float kCountUpSeconds = 1;

    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> attackText;
    engine::Ref<engine::Text> attackTitleText;
    engine::Ref<CountIncreaseTextAnim> attackTextAnim;
    std::vector<engine::Ref<RarityUnlockItem>> rarityUnlockItems;
    engine::Ref<CostItem> levelUpCostItem;
    engine::Ref<CostItem> rarityUpCostItem;
    engine::Ref<engine::Button> levelUpButton;
    engine::Ref<engine::Button> rarityUpButton;
    engine::Ref<engine::Button> openInfoWindowButton;
    engine::Ref<ButtonActive> levelUpButtonActive;
    engine::Ref<ButtonActive> rarityUpButtonActive;
    engine::Ref<engine::GameObject> levelUpMaxLvlText;
    engine::Ref<engine::GameObject> rarityUpMaxLvlText;

    void UpdateItem(int uniqueId, bool upgrade);
    void UpdateButtonActives();
    void OnLevelUpButtonClick();
    void OnRarityUpButtonClick();
    void OnOpenInfoWindowButtonClick();

    // The shown main stat: its value (or percent × 100 when the value is 0) plus the level's bonus.
    static float MainStatValue(const CharacteristicBoostValue& boost, int level);
    static std::string LevelText(int level, int maxLevel);

    int currUniqueId() const { return item_.uniqueId; }
    int currItemId() const { return item_.itemId; }
    int itemLevel() const { return item_.level; }
    int maxItemLevel() const { return maxItemLevel_; }
    RarityType rarityType() const { return item_.rarity; }
    const CostData& levelUpCostData() const { return item_.levelUpCost; }
    const CostData& rarityUpCostData() const { return rarityUpCostData_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void CacheCurrItemData(int uniqueId);
    void UpdateViewItem(bool upgrade);
    void UpdateMainCharacteristicItem(bool upgrade);
    void UpdateRarityUnlocks();
    void PlayLevelUpAnim();
    bool HasMergeData() const;

    std::shared_ptr<const EquipmentRarityDataManager> equipmentDataManager_;
    CachedItemData item_;
    int maxItemLevel_ = 0;
    CostData rarityUpCostData_;
};

}  // namespace qel
