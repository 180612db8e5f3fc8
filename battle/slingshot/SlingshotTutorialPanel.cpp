/*
 * Shows an animated hand and a notification when a player's personage selects its throw, and
 * removes them on the first drag. Events from the level, the input view and the action modes drive
 * it. Two flags hold the progress: alreadyShow_ blocks a repeated Show until a drag clears it, and
 * alreadyHide_ makes mode changes ignored from that drag until the next level starts.
 */
#include "battle/slingshot/SlingshotTutorialPanel.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "battle/turns/TurnManager.h"
#include "engine/ui/UI.h"
#include "ui/dialogs/GameNotifications.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void SlingshotTutorialPanel::Awake() {
    // Must be read before Hide, which moves the hand back to this stored position and would
    // otherwise send it to zero.
    if (auto* hand = handImage.get()) handStartPos_ = hand->transform()->localPosition();
    Hide();
    // Removing before adding keeps one subscription per event even if Awake runs again.
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnStartLevel().Add(this, [this] { OnStartLevel(); });
    SlingshotInputView::OnStartDrag().Remove(this);
    SlingshotInputView::OnStartDrag().Add(this, [this](engine::Vector2 p) { OnStartDrag(p); });
    PersonageActionModes::OnSetModePersonage().Remove(this);
    PersonageActionModes::OnSetModePersonage().Add(this, [this](InGamePersonage* p) { OnSetModePersonage(p); });
}

void SlingshotTutorialPanel::OnStartLevel() { alreadyHide_ = false; }

void SlingshotTutorialPanel::OnStartDrag(engine::Vector2 /*pos*/) {
    Hide();
    alreadyHide_ = true;
    alreadyShow_ = false;
}

// Team 0 is the player's. A null personage gives false, so callers may use the pointer once this
// returns true.
bool SlingshotTutorialPanel::IsPlayerTurn(InGamePersonage* personage) { return personage && personage->TeamId == 0; }

void SlingshotTutorialPanel::OnSetModePersonage(InGamePersonage* personage) {
    if (alreadyHide_ || !IsPlayerTurn(personage)) return;
    auto* modes = personage->Modes();
    if (!modes) return;
    switch (modes->CurrentMode) {
    case PersonageActionModeType::ThrowAbility:
        // A missing parameter counts as 0, the one value that shows the hand; other throws hide
        // it.
        if (modes->Parameter.value_or(0) == 0)
            Show();
        else
            Hide();
        break;
    case PersonageActionModeType::Ability:
    case PersonageActionModeType::Move:
        Hide();
        break;
    case PersonageActionModeType::None:
        break;
    }
}

void SlingshotTutorialPanel::OnTurnStart(InGamePersonage* personage) {
    if (!IsPlayerTurn(personage)) {
        Hide();
        return;
    }
    auto* modes = personage->Modes();
    if (modes && modes->CurrentMode == PersonageActionModeType::ThrowAbility) Show();
}

void SlingshotTutorialPanel::Show() {
    if (alreadyShow_) return;
    alreadyShow_ = true;
    GameNotifications::Show(kNotification, kNotificationTime);
    if (auto* s = showable.get()) s->Show();
    PlayAnim();
}

// Leaves alreadyShow_ set, so hiding through a mode change does not let the hint appear again.
void SlingshotTutorialPanel::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, 0.25f, 0);
    StopAnim();
}

void SlingshotTutorialPanel::PlayAnim() {
    auto* hand = handImage.get();
    if (!hand) return;
    // The old tween is stopped and the hand put back first, so that a restart does not begin from
    // the middle of a swing. From y = 100 the hand then moves to 50 and back, half a second each
    // way, without end.
    handTween_.Kill();
    hand->transform()->setLocalPosition(handStartPos_);
    handTween_ = engine::DOLocalMoveY(hand->transform(), handStartPos_.y - handMoveDistance, handMoveDuration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void SlingshotTutorialPanel::StopAnim() {
    // Killed before the reset, or the running tween would move the hand away again.
    handTween_.Kill();
    if (auto* hand = handImage.get()) hand->transform()->setLocalPosition(handStartPos_);
}

// The subscribed callbacks capture this, so they must be gone before the panel is, and so must the
// endless tween on the hand.
void SlingshotTutorialPanel::OnDestroy() {
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnFinishLevel().Remove(this);
    SlingshotInputView::OnStartDrag().Remove(this);
    PersonageActionModes::OnSetModePersonage().Remove(this);
    if (auto* turns = InGameManager::TurnManager()) turns->OnTurnStart.Remove(this);
    handTween_.Kill();
}

}  // namespace qel
