/*
 * Turns one action entry into a live button and runs its callbacks. UpdateItem passes the entry to
 * Fill, which stores type, cost and callbacks, wires the press listeners and sets the look by
 * type. A tap reaches RunTap directly or, for an Ad button, after a completed ad; a hold goes
 * through StartHold and StopHold to OnButtonHold. Both paths end by testing the price against the
 * wallet again, since the action may have spent from it. ResetItem unhooks the button for its next
 * use.
 */
#include "shop/interaction/ButtonInteractionItem.h"

#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "shop/ads/AdsManager.h"
#include "ui/widgets/Controls.h"

#include <utility>

namespace qel {
namespace {
void SetColor(engine::Image* image, engine::Color32 c) {
    if (image) image->color = engine::Color(c);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}
}  // namespace

// Fill leaves the button's own visibility alone, so the ad check comes after it. It ignores
// CanShow: a caller that cares about that flag must set the active state after this call, as the
// panel does.
void ButtonInteractionItem::UpdateItem(const ButtonInteractionData& data) {
    currData_ = data;
    needGlow_ = data.NeedGlow;
    adPlacementName_ = data.PlacementName;
    Fill(data.OnButtonClick, data.OnButtonHold, data.Sprite, data.Type, data.NeedCost, data.AdditionalText);
    if (buttonType_ == ButtonInteractionType::Ad) gameObject()->SetActive(AdsManager::CanShowRewardedAd());
    if (needGlow_) {
        if (auto* glow = glowImage.get()) {
            // The old fade goes first, so that two tweens never drive the same alpha after a
            // refill.
            engine::Tweens::Kill(glow);
            engine::Ref<engine::CanvasGroup> ref(glow);
            // Each loop is one leg of 0.3 s, so 20 of them last 6 s: ten rises and ten returns.
            // StopGlow then puts alpha at exactly 0.
            engine::DOFade(glow, 1, kGlowSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(kGlowLoops, engine::LoopType::Yoyo)
                .OnComplete([this, ref] {
                    if (ref) StopGlow();
                });
        }
    }
}

void ButtonInteractionItem::UpdateItem(ButtonInteractionData::Action onButtonClick,
                                       ButtonInteractionData::Action onButtonHold, const std::optional<Sprite>& sprite,
                                       ButtonInteractionType type, const Cost& cost, const std::string& freeText) {
    Fill(std::move(onButtonClick), std::move(onButtonHold), sprite, type, cost, freeText);
}

void ButtonInteractionItem::Fill(ButtonInteractionData::Action onButtonClick,
                                 ButtonInteractionData::Action onButtonHold, const std::optional<Sprite>& sprite,
                                 ButtonInteractionType type, const Cost& cost, const std::string& freeText) {
    buttonType_ = type;
    resCost_ = cost;
    onButtonClickAction_ = std::move(onButtonClick);
    onButtonHoldAction_ = std::move(onButtonHold);

    if (auto* hold = buttonHold.get()) {
        // Buttons are reused between zones: without this reset the handlers of the previous fill
        // would stay beside the new ones, and an Ad button turned Free could still start an ad.
        hold->ResetAllListeners();
        if (type == ButtonInteractionType::Ad)
            hold->onClickAction.Add(this, [this] { OnShowRewardButtonClick(); });
        else
            hold->onClickAction.Add(this, [this] { OnButtonClick(); });
        // An empty hold callback turns the hold off, and then no ring handlers are added either.
        hold->UpdateStatus(static_cast<bool>(onButtonHoldAction_));
        if (onButtonHoldAction_) {
            hold->onHoldAction.Add(this, [this] { OnButtonHold(); });
            hold->onPressDownAction.Add(this, [this] { StartHold(); });
            hold->onPressUpAction.Add(this, [this] { StopHold(); });
        }
    }
    if (auto* icon = iconImage.get()) icon->sprite = sprite ? sprite->name : std::string();

    // The type is used as an index without a range check, so a new enum value needs its own row in
    // TypeColors.
    const auto& colors = TypeColors[static_cast<std::size_t>(type)];
    SetColor(itemBackImage.get(), colors.back);
    SetColor(itemBorderImage.get(), colors.border);
    SetActive(ad, type == ButtonInteractionType::Ad);
    SetActive(resource, type == ButtonInteractionType::Resource);
    SetActive(free, type == ButtonInteractionType::Free);
    if (type == ButtonInteractionType::Free)
        if (auto* text = additionalText.get()) text->text = freeText;
    UpdateResourceLook();
}

// Can be called at any time after a fill, as it reads only the stored type and cost. The two other
// types return at once and keep the colours set by Fill. A price the wallet cannot cover only
// greys the button; the tap still runs its action.
void ButtonInteractionItem::UpdateResourceLook() {
    if (buttonType_ != ButtonInteractionType::Resource) return;
    if (auto* text = needText.get()) text->text = TextFormater::CountTextToThousand(resCost_.Count);
    if (auto* image = needImage.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(resCost_.ResourceType);
        image->sprite = sprite ? sprite->name : std::string();
    }
    const bool enough = Stock::IsEnough(resCost_);
    const auto& colors = TypeColors[static_cast<std::size_t>(ButtonInteractionType::Resource)];
    SetColor(itemBackImage.get(), enough ? colors.back : NotActiveItemBackColor);
    SetColor(itemBorderImage.get(), enough ? colors.border : NotActiveItemBorderColor);
    if (auto* back = resourceBackImage.get()) back->sprite = enough ? activeResourceBackSprite : nonActiveButtonSprite;
}

// Type and cost stay as they were. An action that hides the panel may land here in the middle of
// RunTap or OnButtonHold, and the UpdateResourceLook that follows still has values to read.
void ButtonInteractionItem::ResetItem() {
    if (auto* hold = buttonHold.get()) hold->ResetAllListeners();
    StopHold();
    KillTweens();
    currData_.reset();
    onButtonClickAction_ = nullptr;
    onButtonHoldAction_ = nullptr;
}

void ButtonInteractionItem::OnButtonClick() { RunTap(onButtonClickAction_); }

void ButtonInteractionItem::RunTap(ButtonInteractionData::Action action) {
    StopHold();
    // The action may hide the panel and reset this button, so it runs on a copy.
    if (action) action();
    UpdateResourceLook();
    // A tap ends the glow early instead of letting it play out its loops.
    if (needGlow_) StopGlow();
}

void ButtonInteractionItem::OnShowRewardButtonClick() {
    // The ad facade runs one rewarded ad at a time and answers each show once.
    if (!AdsManager::CanShowRewardedAd()) return;
    // The button may be destroyed while the ad plays, so the callback tests this reference. With
    // the button gone the action still runs, because the ad was watched; only the visual updates
    // are dropped.
    engine::Ref<ButtonInteractionItem> self(this);
    // The ad may end after the panel moved on: the tap it pays for is the one captured now.
    auto action = onButtonClickAction_;
    AdsManager::ShowRewardedAd(
        [self, action](bool completed) {
            if (!completed) return;
            if (auto* item = self.get())
                item->RunTap(action);
            else if (action)
                action();
        },
        adPlacementName_);
}

// The ring only shows progress: the hold action comes from the onHoldAction listener, not from the
// end of this tween. The fill runs linearly over kHoldSeconds, so half a ring means 1 s held.
void ButtonInteractionItem::StartHold() {
    if (auto* group = holdCG.get()) {
        engine::Tweens::Kill(group);
        engine::DOFade(group, 1, kHoldFadeSeconds);
    }
    if (auto* ring = holdImage.get()) {
        engine::Tweens::Kill(ring);
        engine::DOFillAmount(ring, 1, kHoldSeconds).SetEase(engine::Ease::Linear);
    }
}

void ButtonInteractionItem::StopHold() {
    if (auto* group = holdCG.get()) {
        engine::Tweens::Kill(group);
        engine::DOFade(group, 0, kHoldFadeSeconds);
    }
    if (auto* ring = holdImage.get()) {
        engine::Tweens::Kill(ring);
        // The ring empties at once rather than fading back, so the next hold starts from 0.
        ring->setFillAmount(0);
    }
}

void ButtonInteractionItem::OnButtonHold() {
    StopHold();
    // Runs a copy, since the action may lead to ResetItem, which would clear the stored callback
    // while it is executing.
    if (auto action = onButtonHoldAction_) action();
    if (auto* punch = buttonPunch.get()) punch->Clicked();
    UpdateResourceLook();
}

void ButtonInteractionItem::StopGlow() {
    if (auto* glow = glowImage.get()) {
        engine::Tweens::Kill(glow);
        glow->alpha = 0;
    }
}

void ButtonInteractionItem::KillTweens() {
    StopGlow();
    if (auto* group = holdCG.get()) engine::Tweens::Kill(group);
    if (auto* ring = holdImage.get()) engine::Tweens::Kill(ring);
}

// The tweens target other components, so they are stopped here before this object, which the glow
// callback captures, goes away.
void ButtonInteractionItem::OnDestroy() { KillTweens(); }

}  // namespace qel
