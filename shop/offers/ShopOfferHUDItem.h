#pragma once
// One offer icon on the main menu: the offer's picture and colours and the time left of its
// show; a tap opens the offer window, and at 0 the icon leaves.
#include "core/data/DataTypes.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class ShopOfferHUDItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> backAuraImage;
    engine::Ref<engine::Image> timerBackImage;
    engine::Ref<engine::Image> frontImage;
    engine::Ref<engine::Button> button;

    std::string currProductId;
    float leftTime = 0;
    float currShowTime = 0;

    void UpdateItem(const std::string& productId, const std::string& sprite, const Color32& backColor,
                    const Color32& textColor, float showTime);
    void OnSecondTick();
    void OnItemButtonClick();
    // Switched off and no longer counting.
    void Release();

    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateTime();
};

}  // namespace qel
