/*
 * Runs the opponent search screen around one looping tween that animates the title's dots.
 * Initialization builds the loop paused, OpenWindow plays it and sets both sides, and
 * SetWindowData or CloseWindow pauses it. The playing state of that tween is also what IsSearching
 * reports, so pausing it ends the search state.
 */
#include "progression/windows/MatchmakingWindow.h"

#include "progression/MatchmakingManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {

std::string MatchmakingWindow::TitleWithDots(int opaque) {
    std::string title = Title;
    // With opaque = 2 the first two dots get alpha FF and the third 00; all three are in the
    // string, so its layout width stays the same.
    for (int i = 0; i < 3; ++i) title += i < opaque ? "<color=#FFFFFFFF>.</color>" : "<color=#FFFFFF00>.</color>";
    return title;
}

void MatchmakingWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* cancel = cancelButton.get()) {
        cancel->onClick.Remove(this);
        cancel->onClick.Add(this, [this] { OnCancelButtonClick(); });
    }
    dotSequence = engine::Tweens::Sequence();
    // The callbacks hold this reference instead of the window, and test it on each step.
    engine::Ref<engine::Text> title = titleText;
    // Four steps of 0.3 s make a 1.2 s cycle: one dot, two, three, none.
    for (int opaque : {1, 2, 3, 0}) {
        dotSequence.AppendCallback([title, opaque] {
            if (auto* text = title.get()) text->text = TitleWithDots(opaque);
        });
        dotSequence.AppendInterval(kDotInterval);
    }
    // Endless and not killed automatically, so the same sequence can be paused and played again
    // for later openings.
    dotSequence.SetLoops(-1).SetAutoKill(false).SetLink(this).Pause();
}

void MatchmakingWindow::OpenWindow() {
    if (!dotSequence.IsPlaying()) dotSequence.Play();
    if (auto* text = titleText.get()) text->text = TitleWithDots(0);
    if (auto* blue = blueTeamItem.get()) blue->SetToPlayer();
    if (auto* red = redTeamItem.get()) red->SetToStartEnemy();
    if (auto* cancel = cancelButton.get()) cancel->gameObject()->SetActive(true);
    ShowImmediately();
}

void MatchmakingWindow::SetWindowData(const std::string& enemyNickName, const std::string& enemyAvatar) {
    if (auto* red = redTeamItem.get()) red->UpdateItem(enemyNickName, enemyAvatar);
    // Once the opponent is shown, the search can no longer be cancelled; OpenWindow brings the
    // button back.
    if (auto* cancel = cancelButton.get()) cancel->gameObject()->SetActive(false);
    StopSearching();
}

void MatchmakingWindow::StopSearching() { StopAnimation(); }

void MatchmakingWindow::StopAnimation() {
    // Closing after SetWindowData finds the loop already paused and leaves the title alone.
    if (!dotSequence.IsPlaying()) return;
    dotSequence.Pause();
    if (auto* text = titleText.get()) text->text = TitleWithDots(0);
}

void MatchmakingWindow::CloseWindow() {
    HideImmediately();
    StopAnimation();
}

void MatchmakingWindow::OnCancelButtonClick() {
    // The search is stopped before the windows change, so leaving this screen also ends the
    // matchmaking.
    if (auto* manager = MatchmakingManager::Instance()) manager->StopFindMatch();
    WindowManager::CloseWindow(this);
    WindowManager::OpenWindow(WindowType::BattleWindow);
}

void MatchmakingWindow::OnDestroy() {
    // The sequence does not end by itself, so it is killed with the window.
    dotSequence.Kill();
    WindowBase::OnDestroy();
}

}  // namespace qel
