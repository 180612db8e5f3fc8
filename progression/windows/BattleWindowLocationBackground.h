#pragma once
// The battle window's picture of the current location: its numbered title, colours and
// images, and the enemy and extra figures where the location places them.
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace qel {

class BattleWindowLocationBackground : public engine::Component {
public:
    static constexpr const char* kTitleFormat = "{0}. {1}";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> bgColorImage;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> gradientImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Image> bottomImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> enemyImage;
    engine::Ref<engine::Image> additionalImage;

    // From the location entity's view record.
    void UpdateItem(int id);
};

}  // namespace qel
