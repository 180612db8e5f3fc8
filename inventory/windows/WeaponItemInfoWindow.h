#pragma once
// The information window of one weapon: its tile, name and description, its main stat with
// the level bonus, its weapon characteristics as bars against their maxima, and the badges
// of the rarities it reached or has still to reach. Its equip button is optional.
#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "engine/Object.h"
#include "inventory/windows/CachedItemData.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace qel {

class CharacteristicItem;
class EquipmentItem;
class RarityUnlockItem;
class WeaponCharacteristicItem;

class WeaponItemInfoWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::WeaponItemInfoWindow; }

    // 0 is ignored; otherwise shows or hides the equip button, caches the weapon and opens.
    static void OpenWindowData(int uniqueId, bool equipButtonActive);
    static bool IsCorrectWindowData(int uniqueId) { return uniqueId != 0; }

    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<CharacteristicItem> mainCharacteristicItem;
    engine::Ref<engine::GameObject> characteristicsRoot;
    engine::Ref<engine::GameObject> rarityUnlocksRoot;
    engine::Ref<engine::Button> equipButton;
    // Collected at initialisation.
    std::vector<engine::Ref<WeaponCharacteristicItem>> characteristicItems;
    std::vector<engine::Ref<RarityUnlockItem>> rarityUnlockItems;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void CacheCurrItemData(int uniqueId);
    void OnEquipButtonClick();

    int currUniqueId() const { return item_.uniqueId; }
    int currItemId() const { return item_.itemId; }

    void OnDestroy() override;

private:
    void UpdateTexts();
    void UpdateWeaponInfo();
    void UpdateMainCharacteristicItem();
    void UpdateRarityUnlocks();

    CachedItemData item_;
    bool hasUnlockData_ = false;
    std::vector<CharacteristicBoostValue> weaponInfoCharacteristicList_;
};

}  // namespace qel
