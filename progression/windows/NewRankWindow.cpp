/*
 * Shows the player's current rank with its badge, rating and reward, and runs a stored action once
 * the reward button is pressed. OpenWindowData stores the action before opening; OpenWindow starts
 * the animations and fills the widgets before showing them. The claim handler closes the window
 * first and only then runs the action.
 */
#include "progression/windows/NewRankWindow.h"

#include "core/sprites/SpriteManager.h"
#include "progression/RankManager.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace qel {

void NewRankWindow::OpenWindowData(std::function<void()> onComplete) {
    // Replaces any action still stored from an earlier opening, even with an empty one.
    if (auto* window = WindowManager::GetWindow<NewRankWindow>(WindowType::NewRankWindow))
        window->onComplete_ = std::move(onComplete);
    WindowManager::OpenWindow(WindowType::NewRankWindow);
}

void NewRankWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* claim = claimButton.get()) {
        claim->onClick.Remove(this);
        claim->onClick.Add(this, [this] { OnClickClaimButton(); });
    }
}

void NewRankWindow::OpenWindow() {
    if (auto* back = scrollingBack.get()) back->PlayAnim();
    if (auto* s = stars.get()) s->PlayAnim();
    // Cards are looked up among the children on each opening and closing, so no list of them has
    // to be kept in step.
    for (auto* card : gameObject()->GetComponentsInChildren<CardItemLevitationAnim>()) card->PlayAnim();
    UpdateItem();
    ShowImmediately();
}

void NewRankWindow::CloseWindow() {
    HideImmediately();
    if (auto* back = scrollingBack.get()) back->StopAnim();
    if (auto* s = stars.get()) s->StopAnim();
    for (auto* card : gameObject()->GetComponentsInChildren<CardItemLevitationAnim>()) card->StopAnim();
}

void NewRankWindow::UpdateItem() {
    const RankData* data = RankManager::GetRankData();
    // Without rank data the widgets keep their previous contents, and the window still opens.
    if (!data) return;
    if (auto* img = badgeImage.get()) img->sprite = data->Sprite;
    // The second argument is the fallback for a value with no described enumerator, which gives an
    // empty title.
    if (auto* t = titleText.get()) t->text = boost::describe::enum_to_string(data->Type, "");
    if (auto* t = ratingText.get()) t->text = std::to_string(RankManager::GetPlayerRating());
    // A single reward shows no number: the count text and its back appear from 2 upwards.
    const bool several = data->RewardCount > 1;
    if (auto* t = rewardCountText.get()) {
        t->text = std::to_string(data->RewardCount);
        t->gameObject()->SetActive(several);
    }
    if (auto* back = rewardCountBack.get()) back->SetActive(several);
    // For RewardCount 1 the picture is 200 by 200 at height 0; for 5 it is 200 by 270 at height
    // 36.6.
    const float height = several ? 36.6f : 0.f;
    if (auto* img = rewardImage.get()) {
        const auto sprite = SpriteManager::GetEntitySprite(data->RewardId);
        img->sprite = sprite ? sprite->name : std::string();
        auto* rt = engine::RectOf(img->gameObject());
        rt->setSizeDelta({200, several ? 270.f : 200.f});
        rt->setAnchoredPosition({rt->anchoredPosition().x, height});
    }
    // The glow takes the same height as the picture so the two move together; its horizontal
    // position is kept.
    if (auto* glow = rewardGlow.get()) {
        auto* rt = engine::RectOf(glow);
        rt->setAnchoredPosition({rt->anchoredPosition().x, height});
    }
}

void NewRankWindow::OnClickClaimButton() {
    WindowManager::CloseWindow(this);
    // Taken first: the action may open this window again with a new one.
    auto action = std::move(onComplete_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly to keep a
    // later claim from running the old action.
    onComplete_ = nullptr;
    if (action) action();
}

}  // namespace qel
