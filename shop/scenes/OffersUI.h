#pragma once
// The offers' parts of the interface: the rewarded-ad popup offer and the timed offers' icons
// of the main menu, the timed offer window, and the world promo popup on its own world-space
// canvas.
#include "engine/World.h"

namespace qel {

class PopupRewardAdOffer;
class RewardAdWorldPromoWindowController;
class ShopOfferPanel;
class ShopOfferWindow;

PopupRewardAdOffer* BuildPopupRewardAdOffer(engine::Transform* parent);
ShopOfferPanel* BuildShopOfferPanel(engine::Transform* parent);
ShopOfferWindow* BuildShopOfferWindow(engine::Transform* windows);
// Without a parent it is a root of the scene.
RewardAdWorldPromoWindowController* BuildRewardAdWorldPromo(engine::Transform* parent = nullptr);

}  // namespace qel
