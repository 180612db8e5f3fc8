/*
 * Presents the running turn: the countdown, the team's colours, a short banner and the skip
 * button. Awake subscribes to level start and finish; from kFirstTimedLevel on, a level start
 * hooks the turn manager, whose start and update events then drive the texts and colours until the
 * level finishes.
 */
#include "battle/hud/TurnPanel.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "core/levels/LevelsManager.h"
#include "core/text/TextFormater.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void TurnPanel::Awake() {
    if (auto* skip = skipButton.get()) {
        skip->onClick.Remove(this);
        skip->onClick.Add(this, [this] { OnSkipButtonClick(); });
    }
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnStartLevel().Add(this, [this] { OnStartLevel(); });
    InGameManager::OnFinishLevel().Remove(this);
    InGameManager::OnFinishLevel().Add(this, [this] { OnFinishLevel(); });
}

void TurnPanel::SetTimer(float seconds) {
    if (auto* text = timerText.get()) text->text = TextFormater::SecondsFormaterSmart(seconds, true);
}

void TurnPanel::OnStartLevel() {
    // Below level 4 nothing is hooked or shown, so the turn handlers stay silent for that battle.
    if (LevelsManager::CurrentLevel() < kFirstTimedLevel) return;
    auto* turns = InGameManager::TurnManager();
    if (!turns) return;
    // Clears hooks left on the turn manager, so that a turn is not announced twice.
    UnhookTurns();
    turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    turns->OnTurnUpdate.Add(this, [this](InGamePersonage* p, float left) { OnTurnUpdate(p, left); });
    SetTimer(turns->turnTime);
    auto* current = turns->CurrPlayer();
    // Only the timer's back is painted for the current player here; the banner and ribbon wait for
    // OnTurnStart. With no current player the colour is red, as for an enemy.
    if (auto* back = timerBackImage.get()) back->color = current && current->TeamId == 0 ? turnBlueColor : turnRedColor;
    Show();
}

void TurnPanel::OnTurnStart(InGamePersonage* personage) {
    auto* turns = InGameManager::TurnManager();
    // Puts the full turn time on display before the first OnTurnUpdate arrives, so the last turn's
    // remainder does not linger.
    if (turns) SetTimer(turns->turnTime);
    const bool ours = personage && personage->TeamId == 0;
    if (auto* text = turnText.get()) text->text = ours ? "Your Turn" : "Enemy Turn";
    if (auto* back = timerBackImage.get()) back->color = ours ? turnBlueColor : turnRedColor;
    if (auto* ribbon = turnRibbonImage.get()) ribbon->sprite = ours ? blueRibbonSprite : redRibbonSprite;
    if (auto* timer = timerShowable.get()) timer->ShowImmediately();
    if (auto* banner = turnShowable.get()) {
        banner->Show(nullptr, kFade);
        // Show and Hide are issued together; kBannerTime holds the banner between them, so no
        // later event has to take it down.
        banner->Hide(nullptr, kFade, kBannerTime);
    }
}

void TurnPanel::OnTurnUpdate(InGamePersonage* /*personage*/, float secondsLeft) { SetTimer(secondsLeft); }

void TurnPanel::OnSkipButtonClick() {
    // Ends the turn through the turn manager, so the panel changes only when the next OnTurnStart
    // comes back.
    if (auto* turns = InGameManager::TurnManager()) turns->EndTurn(nullptr);
}

void TurnPanel::OnFinishLevel() {
    UnhookTurns();
    Hide();
}

void TurnPanel::Show() {
    if (auto* s = showable.get()) s->Show(nullptr, kFade);
}

void TurnPanel::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFade);
}

// The turn manager can be absent, for instance when the panel is destroyed outside a battle; then
// there is nothing to unhook.
void TurnPanel::UnhookTurns() {
    if (auto* turns = InGameManager::TurnManager()) {
        turns->OnTurnStart.Remove(this);
        turns->OnTurnUpdate.Remove(this);
    }
}

void TurnPanel::OnDestroy() {
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnFinishLevel().Remove(this);
    if (auto* skip = skipButton.get()) skip->onClick.Remove(this);
    UnhookTurns();
}

}  // namespace qel
