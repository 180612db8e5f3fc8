/*
 * Draws one characteristic's row and passes its button presses to the callbacks given to Init. The
 * owner calls Init first, since the stored id drives the level-limit checks, and then UpdateItem
 * for level and values and UpdateCostItem for prices. The price update also decides the button
 * state and ends by letting the max-level text replace the prices. The glow is an endless tween on
 * glowImage, so each method that changes it kills the running tween first. Widget references are
 * tested before use, so a row without some of them still works.
 */
#include "progression/upgrades/PlayerUpgradeItem.h"

#include "engine/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "progression/UpgradesManager.h"
#include "progression/upgrades/AdminCharacteristicsColors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"

#include <fmt/format.h>

namespace qel {
namespace {
// Two prices sit closer together and are drawn at nine tenths of the size of a single one.
constexpr float kSpacingWithExtra = 2.77f;
constexpr float kSpacingAlone = 9;
constexpr float kScaleWithExtra = 0.9f;
}  // namespace

void PlayerUpgradeItem::Init(std::function<void(int)> onUpgradeCharacteristic,
                             std::function<void(int, engine::Vector3)> onClickCharacteristic, int characteristicId,
                             const std::optional<Sprite>& sprite, const std::string& title) {
    characteristicId_ = characteristicId;
    onUpgrade_ = std::move(onUpgradeCharacteristic);
    onTip_ = std::move(onClickCharacteristic);
    if (auto* icon = iconImage.get()) icon->sprite = sprite ? sprite->name : std::string();
    if (auto* name = nameText.get()) name->text = title;
    // Reads characteristicId_, so it must come after the assignment above.
    UpdateMaxLevelItem();
    if (auto* button = upgradeButton.get()) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] {
            if (onUpgrade_) onUpgrade_(characteristicId_);
        });
    }
    if (auto* tip = tipButton.get()) {
        tip->onClick.Remove(this);
        tip->onClick.Add(this, [this] {
            if (!onTip_) return;
            // The tip is placed kTipDrop below the icon, or below the row's own position when
            // there is no icon.
            auto pos = iconImage ? iconImage->transform()->position() : transform()->position();
            pos.y -= kTipDrop;
            onTip_(characteristicId_, pos);
        });
    }
    if (auto* back = backImage.get()) back->color = engine::Color(AdminCharacteristicsColors::GetColor(characteristicId));
}

std::string PlayerUpgradeItem::ValueText(float currValue, float nextValue, bool percent) {
    const char* unit = percent ? "%" : "";
    return fmt::format("{}{} > <color=#0AA300>{}{}</color>", engine::Format::FloatText(currValue), unit,
                       engine::Format::FloatText(nextValue), unit);
}

void PlayerUpgradeItem::UpdateItem(int level, float currValue, float nextValue, bool percent) {
    // A refresh ends the glow, so a caller that wants a row to glow must call GlowAnim after
    // updating it.
    StopGlow();
    if (auto* value = valueText.get()) value->text = ValueText(currValue, nextValue, percent);
    // Levels are stored from 0 and shown from 1: level 0 reads "Lv.1".
    if (auto* lv = levelText.get()) lv->text = fmt::format("Lv.{}", level + 1);
}

bool PlayerUpgradeItem::CanUpgradeToNextLevel(int needValue, int hasCostValue, int additionalNeedValue,
                                              int additionalHasCostValue) const {
    // Both prices must be covered; a missing extra price arrives as 0 needed and 0 owned, which
    // passes.
    return UpgradesManager::CanUpgradeToNextLevel(characteristicId_) && hasCostValue >= needValue &&
           additionalHasCostValue >= additionalNeedValue;
}

void PlayerUpgradeItem::UpdateCostItem(const std::optional<Sprite>& costSprite, int needCostValue, int hasCostValue,
                                       const std::optional<Sprite>& additionalCostSprite, int additionalCostValue,
                                       int additionalHasCostValue) {
    // The needed count decides whether there is an extra price, not the sprite.
    const bool extra = additionalCostValue != 0;
    if (auto* group = costItemGroup.get()) group->spacing = extra ? kSpacingWithExtra : kSpacingAlone;
    const float scale = extra ? kScaleWithExtra : 1;
    for (auto* cost : {costItem.get(), additionalCostItem.get()})
        if (cost) cost->transform()->setLocalScale({scale, scale, scale});
    if (auto* main = costItem.get()) {
        // Switched on each time because an earlier UpdateMaxLevelItem may have hidden it; the call
        // at the end hides it again at the top level.
        main->gameObject()->SetActive(true);
        main->UpdateItem(needCostValue, hasCostValue, costSprite);
    }
    if (auto* add = additionalCostItem.get()) {
        add->gameObject()->SetActive(extra);
        if (extra) add->UpdateItem(additionalCostValue, additionalHasCostValue, additionalCostSprite);
    }
    if (auto* active = upgradeButtonActive.get())
        active->ActiveButton(CanUpgradeToNextLevel(needCostValue, hasCostValue, additionalCostValue, additionalHasCostValue));
    UpdateMaxLevelItem();
}

void PlayerUpgradeItem::UpdateMaxLevelItem() {
    const bool atTop = !UpgradesManager::CanUpgradeToNextLevel(characteristicId_);
    if (auto* max = maxLevelText.get()) max->SetActive(atTop);
    // Below the top nothing is shown again here; bringing the prices back is left to
    // UpdateCostItem.
    if (!atTop) return;
    if (auto* main = costItem.get()) main->gameObject()->SetActive(false);
    if (auto* add = additionalCostItem.get()) add->gameObject()->SetActive(false);
}

void PlayerUpgradeItem::StopGlow() {
    auto* glow = glowImage.get();
    if (!glow) return;
    // Without the kill, the endless glow would go on changing the alpha against this fade.
    engine::Tweens::Kill(glow);
    engine::DOFade(glow, 0, kStopFadeSeconds).SetEase(engine::Ease::Linear);
}

void PlayerUpgradeItem::ResetItem() {
    auto* glow = glowImage.get();
    if (!glow) return;
    // Unlike StopGlow, this clears the glow at once, without a fade.
    engine::Tweens::Kill(glow);
    glow->alpha = 0;
}

void PlayerUpgradeItem::GlowAnim() {
    auto* glow = glowImage.get();
    if (!glow) return;
    engine::Tweens::Kill(glow);
    // Loops forever, one second up and one second back, until StopGlow, ResetItem or OnDestroy
    // kills it.
    engine::DOFade(glow, 1, kGlowSeconds).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void PlayerUpgradeItem::OnDestroy() {
    // The endless tween would otherwise outlive the row and keep its target in use.
    if (auto* glow = glowImage.get()) engine::Tweens::Kill(glow);
}

}  // namespace qel
