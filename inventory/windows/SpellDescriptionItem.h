#pragma once
// One spell row: name, description, icon, mana cost and cooldown.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class SpellDescriptionItem : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> manaCostText;
    engine::Ref<engine::Text> cooldownText;

    void UpdateItem(const std::string& title, const std::string& description, const std::optional<Sprite>& sprite,
                    float manaCost, float cooldown);
};

}  // namespace qel
