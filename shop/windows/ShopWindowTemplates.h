#pragma once
// The shop window's object templates: the section view and one item view per kind.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {

class ShopWindowContentItem;
class ShopWindowItemBase;

class ShopWindowTemplates : public engine::Component {
public:
    // Template ids, set by the scene.
    std::string contentItem;
    std::string shopItemFree;
    std::string shopItemPrice;
    std::string shopItemCost;
    std::string shopItemBigPrice;
    std::string shopItemBigCost;
    // Kind to template, in the kinds' order; filled by Init.
    std::vector<std::pair<ShowWindowTabItemType, std::string>> shopItemTemplates;

    void Init();
    ShopWindowContentItem* InstantiateContentItem(engine::Transform* parent) const;
    // Nothing for a kind without a template.
    ShopWindowItemBase* InstantiateShopItem(ShowWindowTabItemType type, engine::Transform* contentItemTransform) const;
};

}  // namespace qel
