/*
 * Creates shop views from template ids: the section view directly from its own id, item views
 * through a table from kind to id. Init must run before InstantiateShopItem, because an unfilled
 * table yields null for any kind.
 */
#include "shop/windows/ShopWindowTemplates.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "shop/windows/ShopWindowContentItem.h"
#include "shop/windows/ShopWindowItemBase.h"

namespace qel {

void ShopWindowTemplates::Init() {
    // The table copies the ids, so a field changed later has no effect until Init runs again.
    shopItemTemplates = {{ShowWindowTabItemType::Free, shopItemFree},
                         {ShowWindowTabItemType::Price, shopItemPrice},
                         {ShowWindowTabItemType::Cost, shopItemCost},
                         {ShowWindowTabItemType::BigPrice, shopItemBigPrice},
                         {ShowWindowTabItemType::BigCost, shopItemBigCost}};
}

ShopWindowContentItem* ShopWindowTemplates::InstantiateContentItem(engine::Transform* parent) const {
    if (contentItem.empty()) return nullptr;
    auto* go = engine::Templates::Instantiate(contentItem, parent);
    return go ? go->GetComponent<ShopWindowContentItem>() : nullptr;
}

ShopWindowItemBase* ShopWindowTemplates::InstantiateShopItem(ShowWindowTabItemType type,
                                                             engine::Transform* contentItemTransform) const {
    for (const auto& [kind, id] : shopItemTemplates) {
        if (kind != type || id.empty()) continue;
        auto* go = engine::Templates::Instantiate(id, contentItemTransform);
        // Null also comes back when the created object lacks the item component.
        return go ? go->GetComponent<ShopWindowItemBase>() : nullptr;
    }
    return nullptr;
}

}  // namespace qel
