#pragma once
// The main menu's row of offer icons; each shown offer takes the first free one.
#include "engine/Object.h"

#include <vector>

namespace qel {

class ShopOfferHUDItem;

class ShopOfferPanel : public engine::Component {
public:
    // The icons that were active when the panel was set up, in child order.
    std::vector<engine::Ref<ShopOfferHUDItem>> items;

    // Collects the icons and switches every one off.
    void Init();
    // The first switched-off icon in child order, or none.
    ShopOfferHUDItem* GetFreeItem() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

}  // namespace qel
