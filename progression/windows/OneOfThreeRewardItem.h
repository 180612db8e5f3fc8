#pragma once
// One card of the chest window: face down until opened, then it turns over to show its
// reward (gold with its amount, or an item tinted by its rarity).
#include "engine/Color.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class CardItemLevitationAnim;
class PlayTransformPumpAnim;
class ShowableComponent;

class OneOfThreeRewardItem : public engine::Component {
public:
    engine::Ref<engine::Button> openButton;  // the card itself; it turns
    engine::Ref<ShowableComponent> front;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> goldIcon;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> ribbonText;
    engine::Ref<engine::Image> ribbonImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> gradientImage;
    engine::Ref<engine::Image> bottomImage0;
    engine::Ref<engine::Image> bottomImage1;
    engine::Ref<CardItemLevitationAnim> levitation;
    engine::Ref<PlayTransformPumpAnim> pump;

    bool isShown = false;

    void Init(int index, std::function<void(int)> onOpen);
    void ResetItem();
    void UpdateItemToReward(int id, int count);
    void PlayAnim();
    void StopAnim();
    void PlayPumpAnim();
    void PlayScale();

    void OnDestroy() override;

private:
    int index_ = 0;
    std::function<void(int)> onOpen_;
    // Remembered at Init; nothing reads them back yet.
    engine::Color backColor_, gradientColor_, ribbonColor_, bottomColor0_, bottomColor1_;
};

}  // namespace qel
