#pragma once
// One reward cell of the battle result: the resource's picture, the count in short form
// and the resource's style colours.
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace qel {

class RewardItem : public engine::Component {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> contText;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> lightImage;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> glowImage;

    void UpdateItem(int id, int count);
    int currId() const { return currId_; }

private:
    void UpdateColors();
    int currId_ = 0;
};

}  // namespace qel
