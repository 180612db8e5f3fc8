#pragma once
// One button of the world interaction panel: a Resource button with its price, greyed
// while the wallet cannot cover it; an Ad button shown only while an ad can be shown; a
// Free button with a caption. A declared hold action adds a 2 s press with a filling ring.
#include "engine/Color.h"
#include "engine/Object.h"
#include "shop/interaction/ButtonInteractionData.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ButtonHold;
class ButtonPunch;

class ButtonInteractionItem : public engine::Component {
public:
    static constexpr float kHoldSeconds = 2;
    static constexpr float kHoldFadeSeconds = 0.1f;
    static constexpr float kGlowSeconds = 0.3f;
    static constexpr int kGlowLoops = 20;

    struct TypeColor {
        engine::Color32 back;
        engine::Color32 border;
    };

    engine::Ref<engine::Button> button;
    engine::Ref<ButtonPunch> buttonPunch;
    engine::Ref<ButtonHold> buttonHold;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> itemBackImage;
    engine::Ref<engine::Image> itemBorderImage;
    engine::Ref<engine::Text> needText;
    engine::Ref<engine::Image> needImage;
    engine::Ref<engine::Image> resourceBackImage;
    std::string activeResourceBackSprite = "ButtonActive";
    std::string nonActiveButtonSprite = "ButtonInactive";
    engine::Ref<engine::GameObject> ad;
    engine::Ref<engine::GameObject> resource;
    engine::Ref<engine::GameObject> free;
    engine::Ref<engine::Text> additionalText;
    engine::Ref<engine::CanvasGroup> holdCG;
    engine::Ref<engine::Image> holdImage;
    engine::Ref<engine::CanvasGroup> glowImage;

    // By ButtonInteractionType: Resource, Ad, Free.
    std::array<TypeColor, 3> TypeColors{{{{0, 213, 255, 255}, {0, 138, 234, 255}},
                                         {{236, 204, 255, 255}, {173, 71, 233, 255}},
                                         {{255, 198, 117, 255}, {249, 146, 0, 255}}}};
    engine::Color32 NotActiveItemBackColor{173, 173, 173, 255};
    engine::Color32 NotActiveItemBorderColor{99, 99, 99, 255};

    // The full fill, with the ad visibility and the glow.
    void UpdateItem(const ButtonInteractionData& data);
    // The fill without the ad visibility and the glow.
    void UpdateItem(ButtonInteractionData::Action onButtonClick, ButtonInteractionData::Action onButtonHold,
                    const std::optional<Sprite>& sprite, ButtonInteractionType type, const Cost& cost,
                    const std::string& freeText);
    // Hold listeners cleared and the data dropped.
    void ResetItem();

    void OnButtonClick();
    void OnShowRewardButtonClick();
    void StartHold();
    void StopHold();
    void OnButtonHold();

    ButtonInteractionType buttonType() const { return buttonType_; }
    const Cost& resCost() const { return resCost_; }
    bool HasData() const { return currData_.has_value(); }

    void OnDestroy() override;

private:
    void Fill(ButtonInteractionData::Action onButtonClick, ButtonInteractionData::Action onButtonHold,
              const std::optional<Sprite>& sprite, ButtonInteractionType type, const Cost& cost,
              const std::string& freeText);
    void RunTap(ButtonInteractionData::Action action);
    void UpdateResourceLook();
    void StopGlow();
    void KillTweens();

    ButtonInteractionType buttonType_ = ButtonInteractionType::Free;
    Cost resCost_;
    bool needGlow_ = false;
    std::string adPlacementName_;
    ButtonInteractionData::Action onButtonClickAction_;
    ButtonInteractionData::Action onButtonHoldAction_;
    std::optional<ButtonInteractionData> currData_;
};

}  // namespace qel
