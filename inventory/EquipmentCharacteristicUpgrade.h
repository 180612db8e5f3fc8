#pragma once
// The stat bonus an item's level adds to its first stat. The boosts, the item and weapon
// windows and the battle set-up all read it.
namespace qel {

class EquipmentCharacteristicUpgrade {
public:
    // 0 at level 0 and below; then +1 for each of levels 1-3, +2 for 4-6, +3 for 7-9, ...
    static float GetStatUpgradeValue(int level);
};

}  // namespace qel
