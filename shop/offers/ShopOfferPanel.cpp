/*
 * Keeps the pool of offer icons and registers it with ShopOfferWindowManager for as long as the
 * panel lives. An icon's own active flag is the only record of whether it is taken.
 */
#include "shop/offers/ShopOfferPanel.h"

#include "engine/World.h"
#include "shop/offers/ShopOfferHUDItem.h"
#include "shop/offers/ShopOfferWindowManager.h"

namespace qel {

void ShopOfferPanel::Awake() {
    // Init comes first, so the manager gets a panel whose icons are already collected and free.
    Init();
    ShopOfferWindowManager::AttachPanel(this);
}

void ShopOfferPanel::OnDestroy() { ShopOfferWindowManager::DetachPanel(this); }

void ShopOfferPanel::Init() {
    // Collected once only: the icons are switched off below, so a second pass over active children
    // would find none.
    if (!initialized_) {
        items.clear();
        for (auto* child : transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* item = child->gameObject()->GetComponent<ShopOfferHUDItem>()) items.emplace_back(item);
        initialized_ = true;
    }
    for (const auto& ref : items)
        if (auto* item = ref.get()) item->gameObject()->SetActive(false);
}

ShopOfferHUDItem* ShopOfferPanel::GetFreeItem() const {
    for (const auto& ref : items)
        if (auto* item = ref.get(); item && !item->gameObject()->activeSelf()) return item;
    return nullptr;
}

}  // namespace qel
