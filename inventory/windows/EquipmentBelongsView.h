#pragma once
// The badge on an item tile naming the unit that wears the item.
#include "engine/Object.h"

namespace engine {
class Image;
}

namespace qel {

class EquipmentBelongsView : public engine::Component {
public:
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Image> iconImage;

    void SetView(int uniqueEquipmentId);
    // The last opened unit whose slots hold the item, or 0.
    static int FindOwner(int uniqueEquipmentId);
};

}  // namespace qel
