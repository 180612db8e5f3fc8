/*
 * Runs one revive offer at a time. OpenReward pauses the game, shows the popup and starts the
 * countdown; the offer then ends in OnCompleteWatchReward or CancelOffer. isReviveNow_ is the
 * latch between them: each ending returns at once if it is clear and clears it before doing
 * anything else, so a second tap or a late tween completion has no effect. Both endings report to
 * the caller before Close lifts the pause, so the callback runs with this offer's pause still
 * held.
 */
#include "battle/revive/PopupRewardPlayerRevive.h"

#include "core/flow/UnixTime.h"
#include "core/pause/PauseManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/world/WorldManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <fmt/format.h>

#include <cmath>

namespace qel {

void PopupRewardPlayerRevive::Awake() {
    // Removing first keeps a repeated Awake from leaving two handlers.
    WorldManager::OnInitialization().Remove(this);
    WorldManager::OnInitialization().Add(this, [this] { LoadSave(); });
}

void PopupRewardPlayerRevive::LoadSave() { secondReviveTime_ = SaveLoadDataManager::Load<bool>(SAVE_KEY); }

void PopupRewardPlayerRevive::Start() {
    isWork_ = true;
    if (auto* s = showable.get()) s->HideImmediately();
    // The second callback only stops the countdown. isReviveNow_ stays set, so the offer is still
    // open for the first or fourth callback to settle.
    if (auto* button = rewardedButton.get())
        button->Init([this] { OnCompleteWatchReward(); }, [this] { StopCountdown(); }, {}, [this] { CancelOffer(); });
    for (auto* button : {backTapCloseButton.get(), closeButton.get()}) {
        if (!button) continue;
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { CancelOffer(); });
    }
}

bool PopupRewardPlayerRevive::CanRevive() {
    // The comparison is strict: with a last offer at 1000, a request at 1120 is still refused.
    // lastReviveTime_ is not saved and starts at 0, so a new component has no wait.
    if (secondReviveTime_) return UnixTime::TimeSeconds() > lastReviveTime_ + COOLDOWN;
    secondReviveTime_ = true;
    SaveLoadDataManager::Save(SAVE_KEY, true);
    return false;
}

void PopupRewardPlayerRevive::SetReviveCooldown() { lastReviveTime_ = UnixTime::TimeSeconds(); }

void PopupRewardPlayerRevive::OpenReward(std::function<void(bool)> onRevive) {
    isReviveNow_ = true;
    if (auto* text = timeText.get()) text->text = fmt::format("{0}", static_cast<int>(ShowTime));
    if (auto* back = backTapCloseButton.get()) back->setInteractable(false);
    // Also refills the image to 1, the value the new tween has to start from.
    StopCountdown();
    Show();
    if (auto* button = rewardedButton.get()) button->OnShow();
    // Counts the cooldown from the opening; CancelOffer moves it on to the moment of refusal.
    lastReviveTime_ = UnixTime::TimeSeconds();
    PauseManager::Pause(kPauseSource);
    onReviveAction_ = std::move(onRevive);
    auto* fill = fillImage.get();
    if (!fill) return;
    engine::Ref<PopupRewardPlayerRevive> self(this);
    // Real time: the game is paused meanwhile.
    countdown_ = engine::DOFillAmount(fill, 0, ShowTime)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .OnUpdate([self] {
                         if (!self) return;
                         const float left = self->fillImage ? self->fillImage->fillAmount() : 0;
                         // Rounds up, so a fill of 0.72 gives 7.2 and reads "8s", and 0 appears
                         // only when the time is up.
                         if (auto* text = self->timeText.get())
                             text->text = fmt::format("{0}s", static_cast<int>(std::ceil(left * ShowTime)));
                         if (left < kBackTapFill)
                             if (auto* back = self->backTapCloseButton.get()) back->setInteractable(true);
                     })
                     .OnComplete([self] {
                         if (self) self->CancelOffer();
                     });
}

void PopupRewardPlayerRevive::StopCountdown() {
    countdown_.Kill();
    if (auto* fill = fillImage.get()) fill->setFillAmount(1);
}

void PopupRewardPlayerRevive::Report(bool revived) {
    // Once per offer, whichever of the endings comes first.
    auto callback = std::move(onReviveAction_);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly before
    // the call.
    onReviveAction_ = nullptr;
    if (callback) callback(revived);
}

void PopupRewardPlayerRevive::OnCompleteWatchReward() {
    if (!isReviveNow_) return;
    isReviveNow_ = false;
    Report(true);
    Close();
}

void PopupRewardPlayerRevive::CancelOffer() {
    if (!isReviveNow_) return;
    isReviveNow_ = false;
    lastReviveTime_ = UnixTime::TimeSeconds();
    Report(false);
    Close();
}

void PopupRewardPlayerRevive::Close() {
    PauseManager::Unpause(kPauseSource);
    StopCountdown();
    Hide();
}

void PopupRewardPlayerRevive::Show() {
    if (auto* s = showable.get()) s->Show();
}

void PopupRewardPlayerRevive::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, 0.25f, 0);
}

void PopupRewardPlayerRevive::OnDestroy() {
    WorldManager::OnInitialization().Remove(this);
    for (auto* button : {backTapCloseButton.get(), closeButton.get()})
        if (button) button->onClick.Remove(this);
    countdown_.Kill();
    // An offer cut short must not leave the game paused.
    if (isReviveNow_) PauseManager::Unpause(kPauseSource);
}

}  // namespace qel
