#pragma once
// The drawing of one item: icon, level and its rarity's colours, with the bumps a level-up
// or an upgrade plays on it.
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
    static constexpr float kTintInDuration = 0.2f;
    static constexpr float kTintOutDuration = 0.25f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> cornerDecoImage;
    engine::Ref<engine::Image> lightImage;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Image> typeBackImage;
    engine::Ref<engine::Image> typeIconImage;
    // Tinted red by the bump.
    engine::Ref<engine::Image> backImage;
    // Punched by the bump with the level text.
    engine::Ref<engine::Image> iconImage;
    int currItemId = 0;
    int currUniqueId = 0;

    void UpdateItem(int uniqueId, int itemId);
    void UpdateItem(int level, const std::string& iconSprite);
    void Show();
    void Hide();
    void PlayBumpLevelAnim();
    void PlayBumpAnim();
    void GlowAnim() {}
    void ResetItem() {}
};

}  // namespace qel
