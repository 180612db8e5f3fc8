#pragma once
// Builder helpers the inventory's window layouts share: a grid list anchored at its
// parent's top left, a row template kept switched off, the bag panel and the owner badge.
#include "engine/Object.h"
#include "engine/World.h"

#include <string>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace qel {

class BagItemPanel;
class EquipmentBelongsView;

class InventoryBuild {
public:
    // A "Content" node under `parent` laying its tiles out in rows of `columns`.
    static engine::GameObject* GridList(engine::Transform* parent, engine::Vector2 cell, engine::Vector2 spacing,
                                        int columns);
    // One instance of the template under `parent`, switched off: the list's row measure.
    static engine::RectTransform* RowTemplate(const std::string& templateId, engine::Transform* parent);

    // A bag on `bag`: the five type tabs with their focus mark over a scrolling grid list;
    // the caller puts its list component on `list`.
    struct BagParts {
        BagItemPanel* panel = nullptr;
        engine::GameObject* list = nullptr;
        engine::RectTransform* viewport = nullptr;
    };
    static BagParts BagPanel(engine::GameObject* bag, float tileSize, int columns);
    // The owner badge in the tile's bottom-left corner, hidden until an owner is known.
    static EquipmentBelongsView* BelongsView(engine::Transform* tile);
};

}  // namespace qel
