/*
 * Draws a single ladder row in two independent steps. UpdateItem fills in what belongs to the
 * rank, namely picture, count, threshold, badge and title, and records the rank type that the
 * ladder later compares with the next rank. SetState changes only the look and may be called
 * repeatedly, each call replacing most of the previous one. Image, text and object references are
 * optional, and a missing one is skipped.
 */
#include "progression/windows/RankRewardsItem.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sprites/SpriteManager.h"
#include "engine/ui/UI.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace qel {

void RankRewardsItem::UpdateItem(const RankData& data) {
    CurrRankType = data.Type;
    const bool several = data.RewardCount > 1;
    if (auto* img = rewardImage.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(data.RewardId);
        img->sprite = sprite ? sprite->name : std::string();
        auto* rt = engine::RectOf(img->gameObject());
        // Both branches set y, so a row filled again with a single reward drops back from 20 to 0.
        rt->setAnchoredPosition({rt->anchoredPosition().x, several ? 20.f : 0.f});
        const auto type = EntitiesDataManager::GetEntityType(data.RewardId);
        // Personages are drawn at double size and equipment at 1.4; other entity types keep their
        // natural scale.
        const float scale = type == EntityType::Personage ? 2.f : type == EntityType::Equipment ? 1.4f : 1.f;
        img->transform()->setLocalScale({scale, scale, 1});
    }
    if (auto* t = rewardCountText.get()) {
        t->text = std::to_string(data.RewardCount);
        t->gameObject()->SetActive(several);
    }
    if (auto* t = ratingText.get()) t->text = std::to_string(data.Count);
    if (auto* img = badgeImage.get()) img->sprite = data.Sprite;
    // A value without a described enumerator gives an empty title.
    if (auto* t = titleText.get()) t->text = boost::describe::enum_to_string(data.Type, "");
}

// With statusToo false the two status images keep whatever colour the previous state left on them.
void RankRewardsItem::Colour(engine::Color c, bool statusToo) {
    if (statusToo) {
        for (auto* img : {statusImage.get(), innerStatusImage.get()})
            if (img) img->color = c;
    }
    for (auto* img : {arrowImage.get(), backgroundImage.get(), shadowImage.get()})
        if (img) img->color = c;
}

void RankRewardsItem::SetState(State state) {
    state_ = state;
    const bool taken = state == State::Taken;
    const bool highlighted = state == State::Current || state == State::Gold;
    switch (state) {
        case State::NotTaken: Colour(notTakenColor, true); break;
        case State::Taken: Colour(takenColor, true); break;
        case State::Current: Colour(currentColor, true); break;
        // Shares the current colour but not on the status images, so the result depends on the
        // state set before it.
        case State::Gold: Colour(currentColor, false); break;
    }
    const float alpha = taken ? TakenAlpha : 1.f;
    // Only alpha is written, which preserves the text's and picture's own colours; leaving Taken
    // restores it to 1.
    if (auto* t = ratingText.get()) t->color.a = alpha;
    if (auto* img = rewardImage.get()) img->color.a = alpha;
    if (auto* go = checkMark.get()) go->SetActive(taken);
    if (auto* go = glow.get()) go->SetActive(highlighted);
    if (auto* go = border.get()) go->SetActive(highlighted);
    if (auto* img = rewardBackImage.get()) img->sprite = highlighted ? currentRewardBack : defaultRewardBack;
}

}  // namespace qel
