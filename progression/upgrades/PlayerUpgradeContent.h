#pragma once
// The upgrade window's list: one row per characteristic of the upgrade table, in table
// order, refreshed on open, on every level-up and on wallet changes while open. Rows of
// characteristics that wait for a quest stay hidden until it is complete.
#include "core/data/DataTypes.h"
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

namespace qel {

class PlayerUpgradeItem;
class WindowTip;

class PlayerUpgradeContent : public WindowContent {
public:
    static constexpr float kRowSpacing = 18;
    static constexpr float kTipSeconds = 3;

    // Characteristic id -> row, in row order.
    OrderedMap<int, engine::Ref<PlayerUpgradeItem>> items;
    engine::Ref<WindowTip> windowTip;
    // Characteristic id -> the quest that opens its row.
    OrderedMap<int, int> characteristicsOpenAfterQuests{{119, 112}};

    void Construct(WindowTip* tip);
    void Init() override;
    void CreateItems() override;
    void UpdateContentSize() override;
    void UpdateItems() override;
    void Cleanup() override;

    void UpdateItem(int characteristicId);
    void UpdateCostItem(int characteristicId);
    void UpdateCostItems();
    void UpdateClosedUpgrades();
    void GlowItem(int characteristicId);
    void OnUpgrade(int characteristicId);
    // The row's upgrade button: pays the next level and raises it.
    void OnUpgradeCharacteristic(int characteristicId);
    void OnCharacteristicItemButtonClick(int characteristicId, engine::Vector3 pos);

    PlayerUpgradeItem* ItemOf(int characteristicId) const;
    // One decimal, halves to even: 1.25 -> 1.2, 1.35 -> 1.4.
    static float RoundToTenth(float value);
    // The developer shortcut that skips the price check; never held in a player's build.
    static bool SkipPriceCheck();
};

}  // namespace qel
