#pragma once
// The squad's portraits on the battle window: left, centre and right, each with a shadow.
// One member stands in the centre, two at the sides, three in all three places.
#include "engine/Object.h"
#include "engine/ui/UI.h"

#include <array>

namespace qel {

class BattleWindowSquad : public engine::Component {
public:
    std::array<engine::Ref<engine::Image>, 3> squadImages;
    std::array<engine::Ref<engine::Image>, 3> shadowImages;

    // From the saved squad; a squad of another size leaves the portraits as they were.
    void UpdateItem();
    // Every portrait and shadow off.
    void ResetImages();

private:
    void ShowMember(std::size_t place, int unitId);
};

}  // namespace qel
