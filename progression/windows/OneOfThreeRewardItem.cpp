/*
 * Drives one reward card through its face-down, turning and shown states. Init binds the tap to
 * the card's index, ResetItem puts it face down, and UpdateItemToReward fills the face and starts
 * the turn. The tap only reports the index; whoever supplied the callback decides which reward to
 * show. isShown marks a card that has been opened since its last reset.
 */
#include "progression/windows/OneOfThreeRewardItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/data/ComponentRecords.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "core/wallet/StaticIds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"
#include "ui/styles/WindowViewManager.h"
#include "ui/widgets/TweenAnimations.h"

#include <boost/describe/enum_to_string.hpp>

namespace qel {
namespace {
// White stands in when the image is not set.
engine::Color ColorOf(const engine::Ref<engine::Image>& image) {
    return image ? image->color : engine::Color{1, 1, 1, 1};
}
}  // namespace

void OneOfThreeRewardItem::Init(int index, std::function<void(int)> onOpen) {
    index_ = index;
    onOpen_ = std::move(onOpen);
    if (auto* b = openButton.get()) {
        // Dropping this card's earlier handler keeps a repeated Init from opening the card twice
        // on one tap.
        b->onClick.RemoveOwner(this);
        b->onClick.Add(this, [this] {
            if (onOpen_) onOpen_(index_);
        });
    }
    backColor_ = ColorOf(backImage);
    gradientColor_ = ColorOf(gradientImage);
    ribbonColor_ = ColorOf(ribbonImage);
    bottomColor0_ = ColorOf(bottomImage0);
    bottomColor1_ = ColorOf(bottomImage1);
}

void OneOfThreeRewardItem::OnDestroy() {
    if (auto* b = openButton.get()) b->onClick.RemoveOwner(this);
}

void OneOfThreeRewardItem::ResetItem() {
    isShown = false;
    if (auto* f = front.get()) f->HideImmediately();
    // Undoes PlayScale, which leaves the item at scale zero.
    transform()->setLocalScale({1, 1, 1});
    if (auto* b = openButton.get()) {
        // A turn still running would go on rotating the card after the angles are set, so it is
        // killed first.
        engine::Tweens::Kill(b->transform());
        b->transform()->setLocalEulerAngles({0, 0, 0});
    }
}

void OneOfThreeRewardItem::UpdateItemToReward(int id, int count) {
    const auto type = EntitiesDataManager::GetEntityType(id);
    // Gold has its own icon and is the one reward that shows an amount; exactly one of the two
    // icons is enabled.
    const bool gold = id == StaticIds::Gold;
    if (auto* img = icon.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(id);
        img->sprite = sprite ? sprite->name : std::string();
        // Personage pictures are drawn 30 percent larger; the scale is written every time, so a
        // reused card returns to 1 for other types.
        const float scale = type == EntityType::Personage ? 1.3f : 1.f;
        img->transform()->setLocalScale({scale, scale, 1});
        img->setEnabled(!gold);
    }
    if (auto* img = goldIcon.get()) img->setEnabled(gold);
    if (auto* t = titleText.get()) t->text = LocalesManager::LocaleNameEntity(id).value_or("");
    if (auto* t = ribbonText.get()) t->text = boost::describe::enum_to_string(type, "");
    if (auto* t = countText.get()) {
        t->text = gold ? TextFormater::CountTextToThousand(count) : std::string();
        t->setEnabled(gold);
    }
    if (type == EntityType::Equipment) {
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
        // The ribbon is tinted only for equipment that has a rarity and a known colour set;
        // otherwise its colour is left untouched.
        if (EntitiesDataManager::HasComponent<RarityTypeComponent>(entity)) {
            const auto rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType;
            if (const auto* colors = WindowViewManager::GetUnitRarityColor(rarity); colors && ribbonImage)
                ribbonImage->color = ToEngineColor(colors->Gradient);
        }
    }
    // The card turns edge-on, shows its face, and turns on to face the player.
    if (auto* b = openButton.get()) {
        auto* t = b->transform();
        // Ends any turn already running on this transform, so two sequences do not rotate it at
        // once.
        engine::Tweens::Kill(t);
        auto seq = engine::Tweens::Sequence();
        seq.Append(engine::DOLocalRotate(t, {0, 90, 0}, 0.25f));
        // At 90 degrees the card is edge-on, so the face can appear without a visible jump. This
        // happens 0.25 s in, halfway through the 0.5 s turn.
        seq.AppendCallback([this] {
            if (auto* f = front.get()) f->ShowImmediately();
        });
        seq.Append(engine::DOLocalRotate(t, {0, 180, 0}, 0.25f));
        // Ties the whole sequence to the transform, which is the target the Kill calls here and in
        // ResetItem use.
        seq.SetTarget(t);
    }
    // Set at once, not when the turn ends, so a second tap during the animation already finds the
    // card opened.
    isShown = true;
}

void OneOfThreeRewardItem::PlayAnim() {
    // Levitation and pump are optional parts; a card without them skips the animation.
    if (auto* l = levitation.get()) l->PlayAnim();
}

void OneOfThreeRewardItem::StopAnim() {
    if (auto* l = levitation.get()) l->StopAnim();
}

void OneOfThreeRewardItem::PlayPumpAnim() {
    if (auto* p = pump.get()) p->PlayPumpAnim();
}

void OneOfThreeRewardItem::PlayScale() {
    // Shrinks the whole item to nothing over 0.2 s, not just the turning button.
    engine::DOScale(transform(), 0.f, 0.2f).SetEase(engine::Ease::Linear).SetUpdate(true);
}

}  // namespace qel
