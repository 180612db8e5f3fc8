#pragma once
// The back colour of a characteristic's upgrade row, by characteristic group.
#include "core/data/DataTypes.h"
#include "engine/Color.h"

#include <vector>

namespace qel {

class AdminCharacteristicsColors {
public:
    static constexpr engine::Color32 kDefaultColor{0, 152, 128, 255};

    // Groups in table order; the first group holding an id decides.
    static const OrderedMap<std::vector<int>, engine::Color32>& BackColors();
    static engine::Color32 GetColor(int characteristicId);
};

}  // namespace qel
