/*
 * Looks up a characteristic's colour in a table of id groups, built on the first call and shared
 * afterwards. The first group holding the id wins: 50 gives the 159, 88, 255 entry, while 5 is in
 * no group and gets kDefaultColor.
 */
#include "progression/upgrades/AdminCharacteristicsColors.h"

#include <algorithm>

namespace qel {

const OrderedMap<std::vector<int>, engine::Color32>& AdminCharacteristicsColors::BackColors() {
    static const OrderedMap<std::vector<int>, engine::Color32> colors = {
        {{1, 4}, {255, 94, 88, 255}},
        {{3, 11, 50, 51, 167}, {159, 88, 255, 255}},
        {{8, 10}, {0, 179, 207, 255}},
        {{15, 16}, {255, 94, 88, 255}},
        {{17, 24, 119}, {255, 151, 255, 255}},
        {{2002}, {0, 152, 128, 255}},
    };
    return colors;
}

engine::Color32 AdminCharacteristicsColors::GetColor(int characteristicId) {
    for (const auto& entry : BackColors())
        if (std::find(entry.Key.begin(), entry.Key.end(), characteristicId) != entry.Key.end()) return entry.Value;
    return kDefaultColor;
}

}  // namespace qel
