#pragma once
// A stat row with a bar filled to the stat's share of its maximum.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace qel {

class CharacteristicItem;

class WeaponCharacteristicItem : public engine::Component {
public:
    static constexpr float kFillDuration = 0.1f;

    engine::Ref<CharacteristicItem> characteristicItem;
    engine::Ref<engine::Image> fillImage;

    void UpdateItem(int id, const std::string& title, float count, const std::optional<Sprite>& sprite, float maxCount);

    // count / maxCount held to 0..1; a maximum of 0 or less means no upper limit, a full bar.
    static float FillFraction(float count, float maxCount);
};

}  // namespace qel
