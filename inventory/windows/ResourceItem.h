#pragma once
// One resource tile: the resource's icon and a count, "held/needed" in its cost form. A tap
// reports the tile to whoever set it up.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ResourceItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "ResourceItem";

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Button> itemButton;

    void Init(int itemId, std::function<void(ResourceItem*)> onItemButtonClick);
    void UpdateItem(int itemId, int count);
    void UpdateItem(int itemId, int count, const std::optional<Sprite>& sprite);
    void UpdateItem(int itemId, int needCount, int hasCount, const std::optional<Sprite>& sprite);
    int ItemId() const { return itemId_; }

    void OnDestroy() override;

private:
    void SetSprite(const std::optional<Sprite>& sprite);
    int itemId_ = 0;
};

}  // namespace qel
