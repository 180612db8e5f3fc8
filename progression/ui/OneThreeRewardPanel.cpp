/*
 * Shows the manager's win count and runs a two-part chest animation, a punch followed by an
 * endless swing. UpdatePanel refreshes text and bar and starts the animation when enough wins are
 * in; opening and closing the battle window only restart or stop it. A claim goes through
 * OnButtonClick, which clears the signals and then lets UpdatePanel raise them again if another
 * chest waits.
 */
#include "progression/ui/OneThreeRewardPanel.h"

#include "battle/flow/InGameManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "progression/OneOfThreeManager.h"
#include "progression/windows/OneOfThreeRewardsWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

#include <fmt/format.h>

namespace qel {

void OneThreeRewardPanel::Start() {
    if (auto* b = button.get()) b->onClick.Add(this, [this] { OnButtonClick(); });
    UpdatePanel();
    InGameManager::OnFinishLevel().Add(this, [this] { UpdatePanel(); });
    WindowManager::OnOpenWindow().Add(this, [this](WindowType t) { OnOpenWindow(t); });
    WindowManager::OnCloseWindow().Add(this, [this](WindowType t) { OnCloseWindow(t); });
}

void OneThreeRewardPanel::OnDestroy() {
    StopAnim();
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
    InGameManager::OnFinishLevel().RemoveOwner(this);
    WindowManager::OnOpenWindow().RemoveOwner(this);
    WindowManager::OnCloseWindow().RemoveOwner(this);
}

void OneThreeRewardPanel::UpdatePanel() {
    const auto [need, progress] = OneOfThreeManager::GetWinsCountToReward();
    if (auto* t = progressText.get()) t->text = fmt::format(fmt::runtime(kProgressFormat), progress, need);
    // The fill is the share of wins reached, so 2 of 5 gives 0.4; a need of zero gives 0 instead
    // of a division by zero.
    if (auto* bar = progressBar.get())
        engine::DOFillAmount(bar, need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 0.f, 0.2f)
            .SetEase(engine::Ease::Linear);
    if (progress >= need) {
        PlayAnim();
        if (auto* mark = notificationMark.get()) mark->ShowImmediately();
    }
}

void OneThreeRewardPanel::OnOpenWindow(WindowType type) {
    if (type == WindowType::BattleWindow && OneOfThreeManager::CanClaimReward()) PlayAnim();
}

void OneThreeRewardPanel::OnCloseWindow(WindowType type) {
    if (type == WindowType::BattleWindow) StopAnim();
}

void OneThreeRewardPanel::PlayAnim() {
    // Stopping first resets the scale to 1, so the punch below is 0.3 on each axis and not a share
    // of a half-finished punch.
    StopAnim();
    auto* chest = chestImage.get();
    if (!chest) return;
    auto* t = chest->transform();
    const auto scale = t->localScale();
    anim_ = engine::Tweens::Sequence();
    anim_.Append(engine::DOPunchScale(t, scale * 0.3f, 0.25f, 1, 1));
    // The swing is a separate tween that runs back and forth without end between 6 and -6 degrees,
    // 0.2 seconds each way. It outlives the sequence, so StopAnim and IsAnimating also look it up
    // by the transform.
    anim_.AppendCallback([t] {
        t->setLocalEulerAngles({0, 0, 6});
        engine::DOLocalRotate(t, {0, 0, -6}, 0.2f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
    anim_.SetTarget(t);
}

bool OneThreeRewardPanel::IsAnimating() const {
    const auto* chest = chestImage.get();
    return anim_.IsActive() || (chest && engine::Tweens::IsTweening(chest->transform()));
}

void OneThreeRewardPanel::StopAnim() {
    auto* chest = chestImage.get();
    if (anim_) anim_.Kill();
    if (!chest) return;
    engine::Tweens::Kill(chest->transform());
    chest->transform()->setLocalScale({1, 1, 1});
    chest->transform()->setLocalEulerAngles({0, 0, 0});
}

void OneThreeRewardPanel::OnButtonClick() {
    if (!OneOfThreeManager::CanClaimReward()) return;
    auto cards = OneOfThreeManager::GenerateRewardDatas();
    if (!cards) return;
    OneOfThreeManager::OnClaimReward(*cards);
    OneOfThreeRewardsWindow::OpenWindowData(*cards);
    // The shake and mark are cleared before UpdatePanel; the other way round, this would switch
    // off what it had just raised for the next chest.
    StopAnim();
    if (auto* mark = notificationMark.get()) mark->HideImmediately();
    UpdatePanel();
}

}  // namespace qel
