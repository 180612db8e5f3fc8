#pragma once
// The offers' parts of the interface: the rewarded-ad popup offer of the main menu and the
// world promo popup on its own world-space canvas.
#include "engine/World.h"

namespace qel {

class PopupRewardAdOffer;
class RewardAdWorldPromoWindowController;

PopupRewardAdOffer* BuildPopupRewardAdOffer(engine::Transform* parent);
// Without a parent it is a root of the scene.
RewardAdWorldPromoWindowController* BuildRewardAdWorldPromo(engine::Transform* parent = nullptr);

}  // namespace qel
