#pragma once
// One row of the characteristic upgrade window: icon, name, level, the value now and after
// the next level, the price (a main and an optional extra resource) and the upgrade button.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;
class CostItem;

class PlayerUpgradeItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "PlayerUpgradeItem";
    static constexpr float kTipDrop = 50;
    static constexpr float kGlowSeconds = 1;
    static constexpr float kStopFadeSeconds = 0.25f;

    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::GameObject> maxLevelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::RectTransform> costItemRectTransform;
    engine::Ref<engine::HorizontalLayoutGroup> costItemGroup;
    engine::Ref<CostItem> costItem;
    engine::Ref<CostItem> additionalCostItem;
    engine::Ref<ButtonActive> upgradeButtonActive;
    engine::Ref<engine::CanvasGroup> glowImage;
    engine::Ref<engine::Button> tipButton;

    int CharacteristicId() const { return characteristicId_; }

    void Init(std::function<void(int)> onUpgradeCharacteristic,
              std::function<void(int, engine::Vector3)> onClickCharacteristic, int characteristicId,
              const std::optional<Sprite>& sprite, const std::string& title);
    void UpdateItem(int level, float currValue, float nextValue, bool percent);
    void UpdateCostItem(const std::optional<Sprite>& costSprite, int needCostValue, int hasCostValue,
                        const std::optional<Sprite>& additionalCostSprite, int additionalCostValue,
                        int additionalHasCostValue);
    // At the top level: the max-level text instead of the price.
    void UpdateMaxLevelItem();
    void ResetItem();
    void GlowAnim();
    // The row's level can rise and the wallet covers both prices.
    bool CanUpgradeToNextLevel(int needValue, int hasCostValue, int additionalNeedValue,
                               int additionalHasCostValue) const;

    // "1.5 > <color=#0AA300>2</color>", with "%" after each number for a percent.
    static std::string ValueText(float currValue, float nextValue, bool percent);

    void OnDestroy() override;

private:
    void StopGlow();

    int characteristicId_ = 0;
    std::function<void(int)> onUpgrade_;
    std::function<void(int, engine::Vector3)> onTip_;
};

}  // namespace qel
