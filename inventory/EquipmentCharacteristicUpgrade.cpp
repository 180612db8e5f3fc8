/*
 * Computes in closed form a level bonus whose step grows every three levels.
 */
#include "inventory/EquipmentCharacteristicUpgrade.h"

namespace qel {

float EquipmentCharacteristicUpgrade::GetStatUpgradeValue(int level) {
    if (level <= 0) return 0;
    int q = level / 3;
    int r = level % 3;
    // Level 7 gives q = 2, r = 1: 3 * 1 plus 9 for two full groups, so 12.
    return static_cast<float>((q + 1) * r + 3 * q * (q + 1) / 2);
}

}  // namespace qel
