#pragma once
// The drawing of one item: icon, level and its rarity's colours.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class EquipmentItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> typeIconImage;
    int currItemId = 0;
    int currUniqueId = 0;

    void UpdateItem(int uniqueId, int itemId);
    void UpdateItem(int level, const std::string& iconSprite);
    void Show();
    void Hide();
    void PlayBumpLevelAnim();
};

}  // namespace qel
