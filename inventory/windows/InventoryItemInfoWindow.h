#pragma once
// The information window of one inventory item: its tile, texts and stats, equip or unequip
// for the inventory window's unit, level up, level up as far as the wallet reaches, and
// level down with a refund.
#include "core/data/CombatRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;
class CharacteristicItem;
class CostItem;
class PlayTransformPumpAnim;
struct EquipmentRarityDataManager;

class InventoryItemInfoWindow : public WindowBase {
public:
    static constexpr const char* kLevelUpText = "Level Up";
    static constexpr const char* kMaxLevelText = "Max Level";

    WindowType DeclaredType() const override { return WindowType::InventoryItemInfoWindow; }

    // 0 is ignored; otherwise takes the inventory window's unit, caches the item and opens.
    static void OpenWindowData(int uniqueId);
    static bool IsCorrectWindowData(int uniqueId) { return uniqueId != 0; }

    // Set in the scene.
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::Button> dequipButton;
    engine::Ref<engine::Button> levelUpButton;
    engine::Ref<ButtonActive> levelUpButtonActive;
    engine::Ref<engine::Text> levelUpButtonText;
    engine::Ref<engine::GameObject> levelUpCostItem;
    engine::Ref<engine::Button> maxLevelButton;
    engine::Ref<engine::Button> levelDownButton;
    engine::Ref<engine::GameObject> costItemsRoot;
    engine::Ref<engine::GameObject> characteristicsRoot;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemLevelText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> typeIcon;
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Text> rarityText;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Image> lightImage;
    engine::Ref<PlayTransformPumpAnim> atkPumpAnim;
    // Collected at initialisation.
    std::vector<engine::Ref<CostItem>> costItems;
    std::vector<engine::Ref<CharacteristicItem>> characteristicItems;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void Cleanup() override;

    void CacheCurrItemData(int uniqueId);
    void OnLevelUpButtonClick();
    void OnMaxLevelButtonClick();
    void OnLevelDownButtonClick();
    void OnEquipButtonClick();
    void OnDequipButtonClick();

    // The highest level above `level` and at most `maxLevel` whose summed costs the wallet
    // covers, with that sum; `level` and an empty sum when not even one level is covered.
    static std::pair<int, CostData> AffordableLevel(int level, int maxLevel);
    // The rarity's highest level; a rarity without a record reads as 0 and is logged.
    static int MaxLevelOf(RarityType rarity);
    // The item and the results it merges into, up to three entries.
    static std::vector<std::pair<RarityType, CharacteristicBoostList>> GetAvailableRarityStats(int itemId);

    int currUniqueId() const { return currUniqueId_; }
    int currItemId() const { return currItemId_; }
    int currUnitId() const { return currUnitId_; }
    int itemLevel() const { return itemLevel_; }
    int maxItemLevel() const { return maxItemLevel_; }

    void OnDestroy() override;

private:
    void OnUpdateItemLevel();
    void UpdateButtons();
    void UpdateLevelUpgradeCost();
    void UpdateWindow();
    void UpdateCharacteristics();
    void UpdateRarityColors();
    void PlayPump();
    void Bind(engine::Button* button, void (InventoryItemInfoWindow::*handler)());

    int currUniqueId_ = 0;
    int currItemId_ = 0;
    int currUnitId_ = 0;
    int itemLevel_ = 0;
    int maxItemLevel_ = 0;
    RarityType rarityType_ = RarityType::Common;
    EquipmentType equipmentType_ = EquipmentType::None;
    CostData costData_;
    std::vector<CharacteristicBoostValue> boosts_;
    std::vector<int> spells_;
    std::map<RarityType, RarityUnlockData> rarityUnlocks_;
};

}  // namespace qel
